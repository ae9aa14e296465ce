// A settings write killed at any moment leaves the old file or the new one, never a mix: a
// writer process (the real write path, see settingswriter.cpp) rewrites a setting over and over
// and is killed with SIGKILL at random moments, a thousand writes and more for each way the
// file can be written. A rewrite in place may be cut off half done; the next access by our own
// code must then finish it, so the file is checked as the next run of the program finds it.
// Two writers of one file, killed as they go, must leave one writer's whole version as well.
#include "framework/files/inifile.h"
#include "tests/framework/posix/sharedsettingsfile.h"
#include "tests/support/scopedvariable.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// The two values differ in length, so that every rewrite moves the rest of the file.
const std::string shortValue = "7";
const std::string longValue = "4294967295";

// Large enough that writing it takes many pages, which is where a kill cuts a write short;
// every line different, so that a shifted copy of it never passes for the original.
std::string SettingsWith(const std::string& seconds) {
    std::string text = "[Options]\nSeconds=" + seconds + "\n[Padding]\n";
    for (int line = 0; text.size() < 128 * 1024; ++line) {
        text += "key" + std::to_string(line) + "=value " + std::to_string(line * 7919) + "\n";
    }
    return text;
}

struct WriterRun {
    int written = 0;
    int refused = 0;
};

// The two texts a writer moves [Options] Seconds between.
struct ValuePair {
    std::string shortValue;
    std::string longValue;
};

// Starts a writer on `file` for each pair, lets them finish `writes` writes between them, then
// kills them all `delay` later, at a moment that falls anywhere in their next writes; what they
// reported until then.
WriterRun RunAndKill(const fs::path& file, const std::vector<ValuePair>& writers, int writes,
                     std::chrono::microseconds delay) {
    int report[2];
    if (pipe(report) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::vector<pid_t> children;
    for (const ValuePair& values : writers) {
        const pid_t child = fork();
        if (child == 0) {
            dup2(report[1], STDOUT_FILENO);
            close(report[0]);
            close(report[1]);
            execl(SETTINGS_WRITER_PROGRAM, SETTINGS_WRITER_PROGRAM, file.c_str(),
                  values.shortValue.c_str(), values.longValue.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        children.push_back(child);
    }
    close(report[1]);
    WriterRun run;
    const auto count = [&run](const char* bytes, ssize_t length) {
        for (ssize_t i = 0; i < length; ++i) {
            ++(bytes[i] == 'w' ? run.written : run.refused);
        }
    };
    char bytes[4096];
    while (run.written + run.refused < writes) {
        const ssize_t length = read(report[0], bytes, 1);
        if (length <= 0) {
            break;
        }
        count(bytes, length);
    }
    std::this_thread::sleep_for(delay);
    for (const pid_t child : children) {
        kill(child, SIGKILL);
    }
    bool endedByItself = false;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        endedByItself = endedByItself || !WIFSIGNALED(status);
    }
    for (ssize_t length; (length = read(report[0], bytes, sizeof bytes)) > 0;) {
        count(bytes, length);
    }
    close(report[0]);
    if (endedByItself) {
        throw std::runtime_error("a writer ended by itself");
    }
    return run;
}

std::string Describe(const std::string& bytes, const std::string& either, const std::string& or_) {
    if (bytes == either || bytes == or_) {
        return "";
    }
    std::size_t same = 0;
    while (same < bytes.size() && same < either.size() && bytes[same] == either[same]) {
        ++same;
    }
    return "a mix of " + std::to_string(bytes.size()) + " bytes, first off the old one at byte " +
           std::to_string(same);
}

// Every file under `folder`, hidden ones too.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(entry.path().filename().string());
        }
    }
    return files;
}

enum class WritePath { atomic, inPlaceForHardLinks, inPlaceOnFullDisk };

class KilledWhileSaving : public testing::TestWithParam<WritePath> {};

TEST_P(KilledWhileSaving, LeavesTheOldFileOrTheNewOne) {
    const WritePath path = GetParam();
    TemporaryFolder base;
    // Where the writer keeps what it needs to finish a rewrite in place after a crash: not on
    // the disk that fills up.
    const fs::path state = base.Path() / "state";
    fs::create_directory(state);
    const ScopedVariable stateHome("XDG_STATE_HOME", state.string());
    const fs::path disk = base.Path() / "disk";
    SmallFileSystem fileSystem(disk, path == WritePath::inPlaceOnFullDisk ? "1m" : "16m");
    if (!fileSystem.IsMounted()) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    const std::string shortFile = SettingsWith(shortValue);
    const std::string longFile = SettingsWith(longValue);
    const fs::path file = disk / "Quorvel.ini";
    WriteBytes(file, shortFile);
    if (path == WritePath::inPlaceForHardLinks) {
        fs::create_hard_link(file, disk / "shared.ini");
    }
    if (path == WritePath::inPlaceOnFullDisk) {
        // Room for the file to grow by a few bytes, none for a second copy of it.
        const fs::path filler = disk / "filler";
        FillUp(filler);
        fs::resize_file(filler, fs::file_size(filler) - 8192);
    }

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writes(0, 30);
    std::uniform_int_distribution<int> delay(0, 3000);
    WriterRun total;
    constexpr int enoughWrites = 1000;
    constexpr int enoughKills = 50;
    constexpr int mostKills = 300;
    int kills = 0;
    for (; (total.written < enoughWrites || kills < enoughKills) && kills < mostKills; ++kills) {
        const WriterRun run = RunAndKill(file, {{shortValue, longValue}}, writes(random),
                                         std::chrono::microseconds(delay(random)));
        total.written += run.written;
        total.refused += run.refused;
        if (path == WritePath::atomic) {
            // A replacement is whole or not there, without anyone's help.
            const std::string mix = Describe(ReadBytes(file), shortFile, longFile);
            ASSERT_EQ(mix, "") << "kill " << kills << " before any access";
        }
        // The next run reads the file first.
        const std::optional<std::string> seconds = ReadIniValue(file, "Options", "Seconds");
        const std::string mix = Describe(ReadBytes(file), shortFile, longFile);
        ASSERT_EQ(mix, "") << "kill " << kills << " after " << total.written << " writes";
        ASSERT_TRUE(seconds == shortValue || seconds == longValue) << "kill " << kills;
        // No record left; a writer killed while it wrote one leaves a hidden temporary file
        // instead, which holds nothing anyone reads.
        ASSERT_EQ(VisibleFilesUnder(state), 0U) << "kill " << kills;
        if (path == WritePath::inPlaceForHardLinks) {
            ASSERT_EQ(fs::hard_link_count(file), 2U);
        }
    }
    EXPECT_GE(total.written, enoughWrites);
    EXPECT_EQ(total.refused, 0);
    // The next writer removes what killed writers left half written, hidden files included.
    ASSERT_TRUE(WriteIniValue(file, "Options", "Seconds", shortValue));
    EXPECT_EQ(FilesUnder(state), std::vector<std::string>());
}

std::string NameOf(const testing::TestParamInfo<WritePath>& info) {
    switch (info.param) {
    case WritePath::atomic:
        return "Atomic";
    case WritePath::inPlaceForHardLinks:
        return "InPlaceForHardLinks";
    case WritePath::inPlaceOnFullDisk:
        return "InPlaceOnFullDisk";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(EachWritePath, KilledWhileSaving,
                         testing::Values(WritePath::atomic, WritePath::inPlaceForHardLinks,
                                         WritePath::inPlaceOnFullDisk),
                         NameOf);

// Two indicators from one folder close at once, as at a session's end, over and over, and are
// killed at random moments: each time the file is one writer's whole version, after the next
// access has finished what a killed writer cut off. The two write in turn, under the file's lock;
// without it, two rewrites in place interleave their bytes.
class TwoWritersAtOnce : public testing::TestWithParam<SharedFile> {};

TEST_P(TwoWritersAtOnce, LeaveOneWritersWholeVersion) {
    const std::vector<ValuePair> writers{{shortValue, longValue}, {"12", "123456"}};
    std::vector<std::string> versions;
    for (const ValuePair& values : writers) {
        versions.push_back(SettingsWith(values.shortValue));
        versions.push_back(SettingsWith(values.longValue));
    }
    const SharedSettingsFile sharedFile(GetParam(), versions[0]);
    const fs::path& file = sharedFile.path;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writes(2, 40);
    std::uniform_int_distribution<int> delay(0, 3000);
    WriterRun total;
    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        const WriterRun run =
            RunAndKill(file, writers, writes(random), std::chrono::microseconds(delay(random)));
        total.written += run.written;
        ReadIniValue(file, "Options", "Seconds");
        const std::string bytes = ReadBytes(file);
        ASSERT_TRUE(std::find(versions.begin(), versions.end(), bytes) != versions.end())
            << "round " << round << ": " << Describe(bytes, versions[0], versions[1]);
    }
    EXPECT_GT(total.written, rounds);
    if (GetParam() == SharedFile::hardLinked) {
        EXPECT_EQ(fs::hard_link_count(file), 2U);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWritePath, TwoWritersAtOnce,
                         testing::Values(SharedFile::replaced, SharedFile::hardLinked,
                                         SharedFile::inReadOnlyFolder),
                         SharedFileName);

} // namespace
