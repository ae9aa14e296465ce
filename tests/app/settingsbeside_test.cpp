// The settings file beside the running program, with paths as the platform writes them.
#include "app/settingspath.h"
#include "framework/files/modulefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SettingsPathBeside, IsQuorvelIniInTheRunningProgramsFolder) {
    char modulePath[32 * 1024] = "";
    ASSERT_GT(GetModuleFileName(nullptr, modulePath, sizeof modulePath), 0u);
    const fs::path settings(SettingsPathBeside(modulePath).str());
    EXPECT_EQ(settings.filename(), "Quorvel.ini") << settings;
    EXPECT_EQ(settings.parent_path(), fs::path(modulePath).parent_path()) << settings;
    EXPECT_TRUE(fs::equivalent(settings.parent_path(), fs::path(modulePath).parent_path()))
        << settings;
}

// The platform's own path type tells the folder: where it sees one, ours is the same.
TEST(SettingsPathBeside, TheFolderIsThePlatformsOwn) {
    for (const char* modulePath :
         {"/usr/lib/quorvel/quorvel", "C:\\Program Files\\Quorvel\\quorvel.exe",
          "Z:\\home\\ann\\names.exe", "C:/Tools\\Quorvel\\quorvel.exe",
          "\\\\server\\share\\q.exe"}) {
        const fs::path program(modulePath);
        if (!program.has_parent_path()) {
            continue; // no folder here: see IsQuorvelIniInTheExecutablesFolder
        }
        const fs::path settings(SettingsPathBeside(modulePath).str());
        EXPECT_EQ(settings.parent_path(), program.parent_path()) << modulePath;
        EXPECT_EQ(settings.filename(), "Quorvel.ini") << modulePath;
    }
}

} // namespace
