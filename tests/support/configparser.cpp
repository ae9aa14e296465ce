/*
 * Runs a Python script through the shell to read and write ini files independently of the code
 * under test. Reading turns the script's tab-separated dump into a map keyed by section and key.
 * Writing puts the entries in a tab-separated list in the target's folder, has the script write
 * the file from it, then removes the list.
 */
#include "tests/support/configparser.h"

#include "tests/support/shellcommand.h"
#include "tests/support/temporaryfolder.h"

#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Runs the script with `arguments` and returns what it printed.
std::string RunScript(const std::string& arguments) {
    std::string command = "python3 ";
    command += ShellQuoted(INI_ORACLE_SCRIPT);
    command += ' ';
    command += arguments;
    return OutputOf(command);
}

} // namespace

IniEntries ReadWithConfigparser(const fs::path& file) {
    IniEntries entries;
    std::istringstream lines(RunScript("dump " + ShellQuoted(file.string())));
    std::string section, key, value;
    // Section and key end at a tab; the value runs to the end of the line, so it may itself
    // contain tabs.
    while (std::getline(lines, section, '\t') && std::getline(lines, key, '\t') &&
           std::getline(lines, value)) {
        // A repeated section and key keeps the last value.
        entries[{section, key}] = value;
    }
    return entries;
}

void WriteWithConfigparser(const IniEntries& entries, const fs::path& file, const char* lineEnd) {
    // The list sits next to the target file and is removed once the script has returned.
    const fs::path list = file.parent_path() / "entries.tsv";
    std::string lines;
    for (const auto& [name, value] : entries) {
        lines += name.first + "\t" + name.second + "\t" + value + "\n";
    }
    WriteBytes(list, lines);
    RunScript("write " + ShellQuoted(list.string()) + " " + ShellQuoted(file.string()) + " " +
              lineEnd);
    fs::remove(list);
}

} // namespace testsupport
