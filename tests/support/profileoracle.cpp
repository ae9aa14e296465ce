#include "tests/support/profileoracle.h"

#include "tests/support/shellcommand.h"

#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// Set by the build: the oracle program, the Wine launcher and the Wine prefix that the test
// fixture prepares. Empty when the build found no cross compiler or no Wine.
constexpr const char* oracleProgram = PROFILE_ORACLE_PROGRAM;
constexpr const char* wineLauncher = WINE_LAUNCHER;
constexpr const char* winePrefix = WINE_PREFIX;

// Wine shows the root of the Linux file system as drive Z:.
std::string WindowsPath(const fs::path& path) {
    std::string windowsPath = "Z:";
    windowsPath += fs::absolute(path).string();
    for (char& ch : windowsPath) {
        ch = ch == '/' ? '\\' : ch;
    }
    return windowsPath;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

} // namespace

std::optional<std::string> WhyThePlatformProfileIsUnavailable() {
    if (*oracleProgram == '\0') {
        return "the mingw-w64 cross compiler (g++-mingw-w64-x86-64-posix) is not installed";
    }
    if (*wineLauncher == '\0') {
        return "Wine (wine, wine64) is not installed";
    }
    return std::nullopt;
}

std::vector<PlatformProfileValue>
ReadWithPlatformProfile(const fs::path& file,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
    // Appended piece by piece: g++ 12 takes "literal" + std::string for an overlapping copy.
    std::string command = "WINEDEBUG=-all WINEPREFIX=";
    for (const std::string& word : {ShellQuoted(winePrefix), ShellQuoted(wineLauncher),
                                    ShellQuoted(oracleProgram), ShellQuoted(WindowsPath(file))}) {
        command += word;
        command += ' ';
    }
    for (const auto& [section, key] : keys) {
        command += ShellQuoted(section);
        command += ' ';
        command += ShellQuoted(key);
        command += ' ';
    }
    command += "</dev/null";
    const std::string output = OutputOf(command);
    std::vector<PlatformProfileValue> values;
    std::istringstream lines(output);
    PlatformProfileValue value;
    int found = 0;
    std::string hex;
    while (lines >> value.intWithDefault600 >> value.intWithDefaultMinus5 >> found >> hex) {
        value.text =
            found != 0 ? std::optional<std::string>(hex == "-" ? "" : FromHex(hex)) : std::nullopt;
        values.push_back(value);
    }
    if (values.size() != keys.size()) {
        throw std::runtime_error("unexpected output of " + command + ":\n" + output);
    }
    return values;
}

} // namespace testsupport
