// The line ends of a settings file as it is written: an existing file keeps its own on every
// platform; a new one, or one with no line end yet, gets the platform's (LF on Linux, CR LF on
// Windows, as Notepad writes).
#include "framework/files/inifile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testsupport;

#ifdef _WIN32
const std::string platformLineEnd = "\r\n";
#else
const std::string platformLineEnd = "\n";
#endif

TEST(IniLineEnd, AWriteKeepsTheFilesOwnOrTakesThePlatforms) {
    struct Case {
        const char* what;
        bool exists;
        std::string before;
        std::string after;
    };
    const std::string& eol = platformLineEnd;
    const Case cases[] = {
        {"new file", false, "", "[Options]" + eol + "Seconds=42" + eol},
        {"empty file", true, "", "[Options]" + eol + "Seconds=42" + eol},
        {"one line without a line end", true, "; mine",
         "; mine" + eol + "[Options]" + eol + "Seconds=42" + eol},
        {"LF file", true, "[Options]\nHost=a\n", "[Options]\nHost=a\nSeconds=42\n"},
        {"CRLF file", true, "; note\r\n", "; note\r\n[Options]\r\nSeconds=42\r\n"},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::string file = (folder.Path() / (std::string(c.what) + ".ini")).string();
        if (c.exists) {
            WriteBytes(file, c.before);
        }
        EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42")) << c.what;
        EXPECT_EQ(ReadBytes(file), c.after) << c.what;
    }
}

} // namespace
