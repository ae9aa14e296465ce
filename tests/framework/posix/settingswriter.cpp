// Rewrites one setting of a settings file over and over, as the indicator does at every exit,
// until it is killed: the value of [Options] Seconds goes from one of two texts to the other.
// After each write it reports on standard output, one byte a write: 'w' written, 'f' refused.
// Usage: quorvel_settings_writer FILE SHORT LONG
#include "framework/files/inifile.h"

#include <optional>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::string path = argv[1];
    const std::string shortValue = argv[2];
    const std::string longValue = argv[3];
    for (;;) {
        const std::optional<std::string> now = ReadIniValue(path, "Options", "Seconds");
        const std::string& next = now == shortValue ? longValue : shortValue;
        const char report = WriteIniValue(path, "Options", "Seconds", next) ? 'w' : 'f';
        if (write(STDOUT_FILENO, &report, 1) != 1) {
            return 1;
        }
    }
}
