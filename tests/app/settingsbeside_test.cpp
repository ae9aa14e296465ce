// The settings file beside the running program, with paths as the platform writes them.
#include "app/settingspath.h"
#include "framework/files/modulefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Windows splits paths at "\" as well as at "/"; the other platforms at "/" only.
#ifdef _WIN32
constexpr bool backslashSeparates = true;
#else
constexpr bool backslashSeparates = false;
#endif

// The platform's own reading of a path in the layer's encoding, UTF-8, and back.
fs::path PlatformPath(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8Of(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

TEST(SettingsPathBeside, IsQuorvelIniInTheExecutablesFolder) {
    struct Case {
        const char* modulePath;
        const char* settingsPath;
        // Where "\" separates too, when that gives another folder.
        const char* settingsPathWhereBackslashSeparates = nullptr;
    };
    const Case cases[] = {
        {"/usr/lib/quorvel/quorvel", "/usr/lib/quorvel/Quorvel.ini"},
        // Whatever the executable is called, the file keeps its name.
        {"/opt/tools/hestrak-indicator.bin", "/opt/tools/Quorvel.ini"},
        {"/home/ann/bin/QUORVEL", "/home/ann/bin/Quorvel.ini"},
        {"/quorvel", "/Quorvel.ini"},
        {"/opt/quorvel/", "/opt/quorvel/Quorvel.ini"},
        {"relative/folder/quorvel", "relative/folder/Quorvel.ini"},
        // Folders named in other scripts; no byte of a character is taken for the separator,
        // not even one that equals "/" in its low seven bits (0xAF).
        {"/home/ユーザー/Größe/quorvel", "/home/ユーザー/Größe/Quorvel.ini"},
        {"/srv/ï¯/quorvel", "/srv/ï¯/Quorvel.ini"},
        {"/srv/日本/ï", "/srv/日本/Quorvel.ini"},
        // Windows paths: elsewhere a "\" is a character of a name like any other. Shown to the
        // user, a path keeps the separators it has.
        {"C:\\Program Files\\Quorvel\\quorvel.exe",
         "C:\\Program Files\\Quorvel\\quorvel.exe/Quorvel.ini",
         "C:\\Program Files\\Quorvel\\Quorvel.ini"},
        {"Z:\\home\\ann\\names.exe", "Z:\\home\\ann\\names.exe/Quorvel.ini",
         "Z:\\home\\ann\\Quorvel.ini"},
        {"C:/Tools\\Quorvel\\quorvel.exe", "C:/Quorvel.ini", "C:/Tools\\Quorvel\\Quorvel.ini"},
        {"\\\\server\\share\\q.exe", "\\\\server\\share\\q.exe/Quorvel.ini",
         "\\\\server\\share\\Quorvel.ini"},
        // No separator: the whole text is the folder, joined as the platform writes a path.
        {"quorvel", "quorvel/Quorvel.ini", "quorvel\\Quorvel.ini"},
        {"Größe", "Größe/Quorvel.ini", "Größe\\Quorvel.ini"},
        // No path at all: the root folder.
        {"", "/Quorvel.ini", "\\Quorvel.ini"},
        {nullptr, "/Quorvel.ini", "\\Quorvel.ini"},
    };
    for (const Case& c : cases) {
        const char* shown = c.modulePath != nullptr ? c.modulePath : "(null)";
        const std::string expected = backslashSeparates && c.settingsPathWhereBackslashSeparates
                                         ? c.settingsPathWhereBackslashSeparates
                                         : c.settingsPath;
        const std::string settings = SettingsPathBeside(c.modulePath).str();
        EXPECT_EQ(settings, expected) << shown;

        // The platform's own path type, where it sees a folder, sees the same one.
        if (c.modulePath == nullptr || !PlatformPath(c.modulePath).has_parent_path()) {
            continue;
        }
        EXPECT_EQ(PlatformPath(settings).parent_path(), PlatformPath(c.modulePath).parent_path())
            << shown;
        EXPECT_EQ(PlatformPath(settings).filename(), "Quorvel.ini") << shown;
    }
}

TEST(SettingsPathBeside, IsQuorvelIniInTheRunningProgramsFolder) {
    char modulePath[32 * 1024] = "";
    ASSERT_GT(GetModuleFileName(nullptr, modulePath, sizeof modulePath), 0u);
    const std::string settings = SettingsPathBeside(modulePath).str();
    // In the platform's own separators, as its own path type writes the folder.
    const std::string separator = backslashSeparates ? "\\" : "/";
    EXPECT_EQ(settings, Utf8Of(PlatformPath(modulePath).parent_path()) + separator + "Quorvel.ini");
    EXPECT_TRUE(fs::equivalent(PlatformPath(settings).parent_path(),
                               PlatformPath(modulePath).parent_path()))
        << settings;
}

// The user's settings folder as the system names it, and the file in it named the same way.
TEST(SettingsPathForUser, JoinsItsPartsWithThePlatformsSeparator) {
    const std::string folder =
        backslashSeparates ? "C:\\Users\\ann\\AppData\\Roaming" : "/home/ann/.config";
    const std::string separator = backslashSeparates ? "\\" : "/";
    EXPECT_EQ(SettingsPathForUser(folder).str(),
              folder + separator + "quorvel" + separator + "Quorvel.ini");
}

} // namespace
