// What a writer killed part way through a save leaves beside the settings file (its file written
// aside, or an empty probe) goes with the next save; nothing that a live writer still uses, a
// link under such a name, another user's file or any other name is touched.
#include "framework/files/inifile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// The number of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Leaves `path` as a file last changed an hour ago, as one that a writer killed then left.
void MadeAnHourAgo(const fs::path& path) {
    const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TEST(Leftovers, WhatAKilledWriterLeftGoesWithTheNextSave) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n");
    const std::string dead = std::to_string(EndedProcess());
    // A writer that runs on, stopped in the middle of its save.
    const pid_t liveWriter = fork();
    if (liveWriter == 0) {
        pause();
        _exit(0);
    }
    const std::string live = std::to_string(liveWriter);
    const fs::path victim = folder.Path() / "victim";
    WriteBytes(victim, "not ours to remove");

    const std::set<std::string> gone = {
        ".Quorvel.ini." + dead + "-0.tmp", // the new settings, written aside
        ".Quorvel.ini." + dead + "-7.tmp", // an empty probe
    };
    const std::set<std::string> kept = {
        ".Quorvel.ini." + live + "-0.tmp", // a live writer's
        ".Quorvel.ini." + dead + "-1.tmp", // a link: neither followed nor removed
        ".Quorvel.ini." + dead + "-2.tmp", // another user's
        ".Quorvel.ini." + dead + "-3.tmp", // a folder
        ".Other.ini." + dead + "-0.tmp",   // written aside for another file
        ".Quorvel.ini." + dead + "-x.tmp", // not a name we give
        "Quorvel.ini." + dead + "-0.tmp",  // not hidden: not ours either
        ".Quorvel.ini." + dead + "-4.tmp", // changed a moment ago
    };
    for (const std::string& name : gone) {
        WriteBytes(folder.Path() / name, name.ends_with("-7.tmp") ? "" : "[Options]\nSeconds=7\n");
    }
    for (const std::string& name : kept) {
        const fs::path path = folder.Path() / name;
        if (name.ends_with("-1.tmp")) {
            fs::create_symlink(victim, path);
        } else if (name.ends_with("-3.tmp")) {
            fs::create_directory(path);
        } else {
            WriteBytes(path, "[Options]\nSeconds=7\n");
        }
    }
    ASSERT_EQ(lchown((folder.Path() / (".Quorvel.ini." + dead + "-2.tmp")).c_str(), 65534, 65534),
              geteuid() == 0 ? 0 : -1);
    for (const std::string& name : NamesIn(folder.Path())) {
        if (!name.ends_with("-4.tmp")) {
            MadeAnHourAgo(folder.Path() / name);
        }
    }

    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42"));

    kill(liveWriter, SIGKILL);
    waitpid(liveWriter, nullptr, 0);
    std::set<std::string> expected = kept;
    expected.insert({"Quorvel.ini", "victim"});
    if (geteuid() != 0) {
        // Without root the "other user's" file is ours, and goes.
        expected.erase(".Quorvel.ini." + dead + "-2.tmp");
    }
    const std::vector<std::string> names = NamesIn(folder.Path());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(ReadBytes(victim), "not ours to remove");
    EXPECT_EQ(ReadBytes(file), "[Options]\nSeconds=42\n");
}

} // namespace
