// Our profile functions read hand-written settings files exactly as the platform's own do: the
// same files are read by GetPrivateProfileIntA and GetPrivateProfileStringA under Wine.
#include "tests/support/handwrittenprofiles.h"
#include "tests/support/profileapp.h"
#include "tests/support/profileoracle.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testsupport;

// The key's text as our profile functions read it, or nothing when the key is absent: only an
// absent key gives back both of two different defaults.
std::optional<std::string> OurText(ProfileApp& app, const std::string& section,
                                   const std::string& key) {
    const CString first = app.GetProfileString(section.c_str(), key.c_str(), "a");
    const CString second = app.GetProfileString(section.c_str(), key.c_str(), "b");
    if (first == "a" && second == "b") {
        return std::nullopt;
    }
    return first.str();
}

TEST(ProfileOracle, HandWrittenFilesReadAsThePlatformReadsThem) {
    if (const auto reason = WhyThePlatformProfileIsUnavailable()) {
        GTEST_SKIP() << "no oracle: " << *reason << " (scripts/ensure-packages.sh test)";
    }
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    for (const HandWrittenFile& handWritten : handWrittenFiles) {
        SCOPED_TRACE(handWritten.what);
        WriteBytes(file, handWritten.bytes);
        const std::vector<PlatformProfileValue> platform =
            ReadWithPlatformProfile(file, handWritten.keys);
        ProfileApp app(file);
        for (std::size_t i = 0; i < handWritten.keys.size(); ++i) {
            const auto& [section, key] = handWritten.keys[i];
            SCOPED_TRACE("[" + section + "] " + key);
            EXPECT_EQ(app.GetProfileInt(section.c_str(), key.c_str(), 600),
                      platform[i].intWithDefault600);
            EXPECT_EQ(app.GetProfileInt(section.c_str(), key.c_str(), -5),
                      platform[i].intWithDefaultMinus5);
            EXPECT_EQ(OurText(app, section, key), platform[i].text);
        }
    }
}

// What we write into a file of each encoding, the platform reads back: a changed value, a new
// key and a new section, in the file's own encoding and line ends.
TEST(ProfileOracle, ThePlatformReadsWhatWeWrote) {
    if (const auto reason = WhyThePlatformProfileIsUnavailable()) {
        GTEST_SKIP() << "no oracle: " << *reason << " (scripts/ensure-packages.sh test)";
    }
    const std::string crlf = "; by hand\r\n[Options]\r\nSeconds=600 ; note\r\n";
    const std::string lf = "; by hand\n[Options]\nSeconds='600'\n";
    const std::pair<const char*, std::string> files[] = {
        {"8-bit, CRLF", crlf},
        {"8-bit, LF", lf},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + crlf},
        {"UTF-16 LE with BOM, CRLF", Utf16(crlf, false)},
        {"UTF-16 LE with BOM, LF", Utf16(lf, false)},
        {"UTF-16 BE with BOM, CRLF", Utf16(crlf, true)},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        WriteBytes(file, bytes);
        ProfileApp app(file);
        EXPECT_TRUE(app.WriteProfileInt("Options", "Seconds", 42));
        EXPECT_TRUE(app.WriteProfileString("Options", "Added", "a b"));
        EXPECT_TRUE(app.WriteProfileString("Window", "position", "2,3,10,20,110,150"));
        const std::vector<PlatformProfileValue> platform = ReadWithPlatformProfile(
            file, {{"Options", "Seconds"}, {"Options", "Added"}, {"Window", "position"}});
        EXPECT_EQ(platform[0].intWithDefault600, 42);
        EXPECT_EQ(platform[1].text, "a b");
        EXPECT_EQ(platform[2].text, "2,3,10,20,110,150");
    }
}

} // namespace
