// A settings file that several writers share, set up for each way a save writes it: replaced,
// rewritten in place because it has another name elsewhere (a hard link), rewritten in place
// because its folder takes no new file.
#pragma once

#include "tests/support/scopedvariable.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

enum class SharedFile { replaced, hardLinked, inReadOnlyFolder };

inline std::string SharedFileName(const testing::TestParamInfo<SharedFile>& info) {
    switch (info.param) {
    case SharedFile::replaced:
        return "Replaced";
    case SharedFile::hardLinked:
        return "HardLinked";
    case SharedFile::inReadOnlyFolder:
        return "InReadOnlyFolder";
    }
    return "";
}

// `content` in "Quorvel.ini" in a folder of its own, shared as `shared` says, with the records of
// rewrites in a state home of its own.
struct SharedSettingsFile {
    SharedSettingsFile(SharedFile shared, std::string_view content) {
        namespace fs = std::filesystem;
        fs::create_directory(program);
        testsupport::WriteBytes(path, content);
        if (shared == SharedFile::hardLinked) {
            fs::create_directory(folder.Path() / "elsewhere");
            otherName = folder.Path() / "elsewhere" / "shared.ini";
            fs::create_hard_link(path, otherName);
        }
        if (shared == SharedFile::inReadOnlyFolder) {
            fs::permissions(
                program, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
    SharedSettingsFile(const SharedSettingsFile&) = delete;
    SharedSettingsFile& operator=(const SharedSettingsFile&) = delete;
    ~SharedSettingsFile() {
        std::filesystem::permissions(program, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }

    testsupport::TemporaryFolder folder;
    testsupport::ScopedVariable stateHome{"XDG_STATE_HOME", (folder.Path() / "state").string()};
    std::filesystem::path state = folder.Path() / "state";
    std::filesystem::path program = folder.Path() / "program";
    std::filesystem::path path = program / "Quorvel.ini";
    // The file's other name, where it has one.
    std::filesystem::path otherName = path;
};
