#include "tests/support/configparser.h"

#include "tests/support/temporaryfolder.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Runs the script with `arguments` (paths of ours, which hold no quotes) and returns what it
// printed.
std::string RunScript(const std::string& arguments) {
    const std::string command = "python3 '" INI_ORACLE_SCRIPT "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char chunk[4096];
    while (const std::size_t count = fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, count);
    }
    if (pclose(pipe) != 0) {
        throw std::runtime_error("failed: " + command);
    }
    return output;
}

std::string Quoted(const fs::path& path) {
    // Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) inside the standard
    // library about "'" + path.string(), which inserts at the front of a temporary.
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

} // namespace

IniEntries ReadWithConfigparser(const fs::path& file) {
    IniEntries entries;
    std::istringstream lines(RunScript("dump " + Quoted(file)));
    std::string section, key, value;
    while (std::getline(lines, section, '\t') && std::getline(lines, key, '\t') &&
           std::getline(lines, value)) {
        entries[{section, key}] = value;
    }
    return entries;
}

void WriteWithConfigparser(const IniEntries& entries, const fs::path& file, const char* lineEnd) {
    const fs::path list = file.parent_path() / "entries.tsv";
    std::string lines;
    for (const auto& [name, value] : entries) {
        lines += name.first + "\t" + name.second + "\t" + value + "\n";
    }
    WriteBytes(list, lines);
    RunScript("write " + Quoted(list) + " " + Quoted(file) + " " + lineEnd);
    fs::remove(list);
}

} // namespace testsupport
