// On Windows itself our reader, over the framework's Windows file functions, reads hand-written
// settings files as the platform's own profile functions read them in the same process.
#include "framework/files/inifile.h"
#include "tests/support/handwrittenprofiles.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

namespace {

using namespace testsupport;

// As the application object reads an integer: the default where the key is absent.
int OurInt(const std::string& file, const std::string& section, const std::string& key,
           int defaultValue) {
    const std::optional<std::string> value = ReadIniValue(file, section, key);
    return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

// The platform's text of the key, or nothing when it is absent: only an absent key gives back
// both of two different defaults.
std::optional<std::string> PlatformText(const std::string& file, const std::string& section,
                                        const std::string& key) {
    char first[4096] = "";
    char second[4096] = "";
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "a", first, sizeof first, file.c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "b", second, sizeof second,
                             file.c_str());
    if (std::string(first) == "a" && std::string(second) == "b") {
        return std::nullopt;
    }
    return std::string(first);
}

TEST(ProfileFunctions, HandWrittenFilesReadAsThePlatformReadsThem) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "Quorvel.ini";
    const std::string file = path.string();
    for (const HandWrittenFile& handWritten : handWrittenFiles) {
        SCOPED_TRACE(handWritten.what);
        WriteBytes(path, handWritten.bytes);
        for (const auto& [section, key] : handWritten.keys) {
            SCOPED_TRACE("[" + section + "] " + key);
            EXPECT_EQ(OurInt(file, section, key, 600),
                      static_cast<int>(
                          GetPrivateProfileIntA(section.c_str(), key.c_str(), 600, file.c_str())));
            EXPECT_EQ(OurInt(file, section, key, -5),
                      static_cast<int>(
                          GetPrivateProfileIntA(section.c_str(), key.c_str(), -5, file.c_str())));
            EXPECT_EQ(ReadIniValue(file, section, key), PlatformText(file, section, key));
        }
    }
}

} // namespace
