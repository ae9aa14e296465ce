// Whole-file saves that go wrong part way: what is left of the old file and of the new one. And
// saves in company: one writer at a time, and a file changed by someone else is left alone.
#include "framework/files/backend.h"
#include "framework/files/fileio.h"
#include "framework/files/inifile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// The old file went after it was read (Windows' ReplaceFile takes it away itself when it then
// cannot move the new file in), and nothing can take its name: the new bytes, the only copy left
// of either, stay in the file they were written to, and the program learns where.
TEST(SaveFile, KeepsTheNewBytesWhenTheOldFileIsGoneAndTheNewCannotTakeItsName) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "Quorvel.ini";
    WriteBytes(path, "[Options]\nSeconds=600\n");
    const LoadedFile old = LoadFile(path.string(), 1024);
    ASSERT_EQ(old.state, FileState::loaded);
    fs::remove(path);
    // A folder that is not empty, which no replacement takes away (Windows' ReplaceFile would
    // move it aside, but not while it is open).
    fs::create_directory(path);
    WriteBytes(path / "inside", "");
#ifdef _WIN32
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::unique_ptr<void, decltype(&CloseHandle)> closeHeld(held, CloseHandle);
#endif

    const std::string settings = "[Options]\nSeconds=42\n";
    EXPECT_FALSE(SaveFile(path.string(), old, settings));

    std::vector<std::string> holdingTheSettings;
    for (const std::string& name : NamesIn(folder.Path())) {
        if (fs::is_regular_file(folder.Path() / name) &&
            ReadBytes(folder.Path() / name) == settings) {
            holdingTheSettings.push_back(name);
        }
    }
    ASSERT_EQ(holdingTheSettings.size(), 1u);
    const std::vector<KeptAsideSave> kept = SavesKeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, path.string());
    EXPECT_EQ(fs::path(kept[0].keptAt), folder.Path() / holdingTheSettings[0]);
}

// A save removes the files that a writer no longer running left beside the settings file long
// ago; what our own process, a running one, writes, and what changed a moment ago, stays. No
// process has the number 4194303: Windows numbers its processes by fours, and Linux stops
// below it.
TEST(SaveFile, RemovesWhatAWriterNoLongerRunningLeftBeside) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n");
    const std::string nobody = "4194303";
    const std::string us = std::to_string(platform::CurrentProcessNumber());
    const std::string leftLongAgo = ".Quorvel.ini." + nobody + "-0.tmp";
    const std::string leftNow = ".Quorvel.ini." + nobody + "-1.tmp";
    const std::string ours = ".Quorvel.ini." + us + "-9.tmp";
    for (const std::string& name : {leftLongAgo, leftNow, ours}) {
        WriteBytes(folder.Path() / name, "[Options]\nSeconds=7\n");
        if (name != leftNow) {
            fs::last_write_time(folder.Path() / name,
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }

    EXPECT_TRUE(WriteIniValue(file.string(), "Options", "Seconds", "42"));

    const std::vector<std::string> names = NamesIn(folder.Path());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"Quorvel.ini", leftNow, ours}));
}

// Two writers in one process hold each other off as writers in two do: the second finds the
// file busy while the first has it loaded to rewrite, and a save that takes the lock itself
// gives up as well; once the first is done, the second reads what the first wrote.
TEST(SaveFile, ASecondWriterFindsTheFileBusyUntilTheFirstIsDone) {
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "Quorvel.ini").string();
    WriteBytes(path, "[Options]\nSeconds=600\n");
    std::optional<LoadedFile> first = LoadFileToRewrite(path, 1024);
    ASSERT_EQ(first->state, FileState::loaded);

    EXPECT_EQ(LoadFileToRewrite(path, 1024).state, FileState::busy);
    SaveFailure failure = SaveFailure::refused;
    EXPECT_FALSE(SaveFile(path, LoadFile(path, 1024), "[Options]\nSeconds=1\n", &failure));
    EXPECT_EQ(failure, SaveFailure::locked);
    EXPECT_EQ(ReadBytes(path), "[Options]\nSeconds=600\n");

    EXPECT_TRUE(SaveFile(path, *first, "[Options]\nSeconds=42\n"));
    first.reset();
    const LoadedFile second = LoadFileToRewrite(path, 1024);
    EXPECT_EQ(second.state, FileState::loaded);
    EXPECT_EQ(second.bytes, "[Options]\nSeconds=42\n");
}

// What someone else saved between our read and our write is theirs: a file made where ours was
// missing, a file saved over ours.
TEST(SaveFile, LeavesWhatSomeoneElseSavedSinceTheRead) {
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "Quorvel.ini").string();
    const std::string theirs = "[Options]\nSeconds=77\n";
    for (const bool existed : {false, true}) {
        if (existed) {
            WriteBytes(path, "[Options]\nSeconds=600\n");
        }
        const LoadedFile old = LoadFileToRewrite(path, 1024);
        WriteBytes(path, theirs);
        SaveFailure failure = SaveFailure::refused;
        EXPECT_FALSE(SaveFile(path, old, "[Options]\nSeconds=42\n", &failure)) << existed;
        EXPECT_EQ(failure, SaveFailure::changed) << existed;
        EXPECT_EQ(ReadBytes(path), theirs) << existed;
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"}) << existed;
        fs::remove(path);
    }
}

} // namespace
