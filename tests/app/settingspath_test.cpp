#include "app/settingspath.h"

#include "framework/modulefile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

TEST(SettingsPath, IsQuorvelIniInTheExecutablesFolder) {
    struct Case {
        const char* modulePath;
        const char* settingsPath;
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
        // No separator: the whole text is the folder.
        {"quorvel", "quorvel/Quorvel.ini"},
        {"Größe", "Größe/Quorvel.ini"},
        // No path at all: the root folder.
        {"", "/Quorvel.ini"},
        {nullptr, "/Quorvel.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPathBeside(c.modulePath), c.settingsPath)
            << (c.modulePath != nullptr ? c.modulePath : "(null)");
    }
}

TEST(ModuleFileName, IsTheRunningProgramsFullPath) {
    const std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    char path[PATH_MAX + 1] = "";
    EXPECT_EQ(GetModuleFileName(nullptr, path, sizeof path), expected.size());
    EXPECT_EQ(path, expected);
    EXPECT_EQ(SettingsPathBeside(path),
              (std::filesystem::path(expected).parent_path() / "Quorvel.ini").string());
}

TEST(ModuleFileName, CutsToTheBufferAndFailsWithoutOne) {
    const std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    char small[6] = "*****";
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), expected.substr(0, sizeof small - 1));

    char untouched[4] = "abc";
    EXPECT_EQ(GetModuleFileName(nullptr, untouched, 0), 0u);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 10), 0u);
}

} // namespace

namespace {

TEST(SettingsPathForUser, IsQuorvelIniInTheUsersConfigurationFolder) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/home/ann/.cfg", "/home/ann", "/home/ann/.cfg/quorvel/Quorvel.ini"},
        {nullptr, "/home/ann", "/home/ann/.config/quorvel/Quorvel.ini"},
        // Empty or relative: ignored, as the base directory rules say.
        {"", "/home/ann", "/home/ann/.config/quorvel/Quorvel.ini"},
        {"cfg", "/home/ann", "/home/ann/.config/quorvel/Quorvel.ini"},
        {"/etc/xdg-user", nullptr, "/etc/xdg-user/quorvel/Quorvel.ini"},
        // No place of one's own at all.
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative", "also/relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsPathForUser(c.xdgConfigHome, c.home), c.path)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

TEST(SettingsPath, StaysBesideTheExecutableWhereItExistsOrCanBeWritten) {
    const CString beside = "/usr/lib/quorvel/Quorvel.ini";
    const CString forUser = "/home/ann/.config/quorvel/Quorvel.ini";
    struct Case {
        bool exists;
        bool writable;
        CString userPlace;
        CString chosen;
    };
    const Case cases[] = {
        {false, true, forUser, beside},
        {true, true, forUser, beside},
        // A file that is there already is kept, even where it cannot be written.
        {true, false, forUser, beside},
        // A system-wide install: the user's own place.
        {false, false, forUser, forUser},
        // Nowhere else to go.
        {false, false, "", beside},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSettingsPath({beside, c.exists, c.writable, c.userPlace}), c.chosen)
            << c.exists << c.writable << c.userPlace.str();
    }
}

} // namespace
