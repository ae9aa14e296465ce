// Writes settings files as the indicator does at exit, for tests that need a second process.
// After each write it reports on standard output, one byte a write: 'w' written, 'f' refused.
//
// quorvel_settings_writer FILE SHORT LONG
//   rewrites [Options] Seconds over and over, from one of two texts to the other, until it is
//   killed.
// quorvel_settings_writer --once FILE SECTION KEY VALUE
//   says 'r' when it is about to write, then stores the one value and ends.
#include "framework/files/inifile.h"

#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

bool Report(char report) {
    return write(STDOUT_FILENO, &report, 1) == 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string_view(argv[1]) == "--once") {
        if (!Report('r')) {
            return 1;
        }
        return Report(WriteIniValue(argv[2], argv[3], argv[4], argv[5]) ? 'w' : 'f') ? 0 : 1;
    }
    if (argc != 4) {
        return 2;
    }
    const std::string path = argv[1];
    const std::string shortValue = argv[2];
    const std::string longValue = argv[3];
    for (;;) {
        const std::optional<std::string> now = ReadIniValue(path, "Options", "Seconds");
        const std::string& next = now == shortValue ? longValue : shortValue;
        if (!Report(WriteIniValue(path, "Options", "Seconds", next) ? 'w' : 'f')) {
            return 1;
        }
    }
}
