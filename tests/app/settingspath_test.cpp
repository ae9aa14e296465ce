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
