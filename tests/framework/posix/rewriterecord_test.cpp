// What the next access does with a rewrite in place that a crash cut off, for each state the
// file can be found in: finished when it lies between the old and the new file, left alone (and
// the record dropped) when someone has changed it since or the record is not one of ours.
#include "framework/files/fileio.h"
#include "framework/posix/rewriterecord.h"
#include "tests/support/scopedvariable.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

const std::string oldFile = "[Options]\nSeconds=7\n[Window]\nposition=0,1,2,3,4,5\n";
const std::string newFile = "[Options]\nSeconds=4200\n[Window]\nposition=0,1,2,3,4,5\n";

// A file cut off halfway through the rewrite from oldFile to newFile, and its record.
std::string HalfwayRewriteOf(const fs::path& file) {
    const std::string halfway = newFile.substr(0, 21) + oldFile.substr(21);
    WriteBytes(file, halfway);
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || !RewriteRecord::Keep(info, oldFile, newFile)) {
        throw std::runtime_error("no record kept");
    }
    return halfway;
}

// A settings file in a folder of its own, halfway through a rewrite, with its record kept in the
// folder's own state home.
struct CutOffRewrite {
    TemporaryFolder folder;
    ScopedVariable stateHome{"XDG_STATE_HOME", (folder.Path() / "state").string()};
    fs::path file = folder.Path() / "Quorvel.ini";
    std::string halfway = HalfwayRewriteOf(file);
    fs::path record =
        fs::directory_iterator(folder.Path() / "state" / "quorvel" / "unfinished-rewrites")->path();
};

TEST(RewriteRecord, TheNextLoadFinishesWhatACrashCutOff) {
    // The growing rewrite from oldFile to newFile first writes the new end, then the middle.
    const std::string grownOnly = oldFile + newFile.substr(oldFile.size());
    const std::string halfway = newFile.substr(0, 21) + grownOnly.substr(21);
    struct Case {
        const char* what;
        std::string found;
        std::string loaded;
    };
    const Case cases[] = {
        {"not started", oldFile, oldFile},
        {"grown by the new end", grownOnly, newFile},
        {"cut off in the middle", halfway, newFile},
        {"done, record still there", newFile, newFile},
        {"changed by someone since", "[Options]\nSeconds=9\n", "[Options]\nSeconds=9\n"},
        {"same length, other bytes", std::string(newFile.size(), 'x'),
         std::string(newFile.size(), 'x')},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, oldFile);
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        ASSERT_TRUE(RewriteRecord::Keep(info, oldFile, newFile)) << c.what;
        WriteBytes(file, c.found);

        const LoadedFile loaded = LoadFile(file, 1 << 20);
        EXPECT_EQ(loaded.state, FileState::loaded) << c.what;
        EXPECT_EQ(loaded.bytes, c.loaded) << c.what;
        EXPECT_EQ(ReadBytes(file), c.loaded) << c.what;
        EXPECT_EQ(VisibleFilesUnder(folder.Path() / "state"), 0U) << c.what;
    }
}

// A record that is not one of ours, or cut short, is never applied.
TEST(RewriteRecord, AForeignRecordIsDroppedUnused) {
    const CutOffRewrite cutOff;
    const fs::path& file = cutOff.file;
    const std::string& halfway = cutOff.halfway;
    const fs::path& record = cutOff.record;
    for (const std::string& damaged : {std::string("not a record"), ReadBytes(record).substr(0, 60),
                                       ReadBytes(record) + "more"}) {
        WriteBytes(record, damaged);
        EXPECT_EQ(LoadFile(file, 1 << 20).bytes, halfway);
        EXPECT_FALSE(fs::exists(record));
    }
}

// Something other than a regular file where a record would be (a pipe no one writes to, a folder)
// is no record: the file loads as it is, at once. The load runs in a child that an alarm ends, so
// that a load that waits for ever fails the test instead of hanging it.
TEST(RewriteRecord, SomethingElseAtARecordsNameIsNoRecord) {
    const std::pair<const char*, int (*)(const char*)> others[] = {
        {"a pipe", [](const char* path) { return mkfifo(path, 0600); }},
        {"a folder", [](const char* path) { return mkdir(path, 0700); }},
    };
    for (const auto& [what, make] : others) {
        const CutOffRewrite cutOff;
        const fs::path& file = cutOff.file;
        const std::string& halfway = cutOff.halfway;
        const fs::path& record = cutOff.record;
        fs::remove(record);
        ASSERT_EQ(make(record.c_str()), 0) << what;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(60);
            const LoadedFile loaded = LoadFile(file, 1 << 20);
            _exit(loaded.state == FileState::loaded && loaded.bytes == halfway ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << what << ": the load did not end (signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << what;
        EXPECT_EQ(ReadBytes(file), halfway) << what;
    }
}

// Where the file cannot be written, a half-done rewrite is not handed out as a file. Root may
// write any file, so as root the load runs as a second user (nobody).
TEST(RewriteRecord, AHalfDoneFileThatCannotBeFinishedIsUnusable) {
    TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::others_exec, fs::perm_options::add);
    const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
    const fs::path file = folder.Path() / "Quorvel.ini";
    const std::string halfway = HalfwayRewriteOf(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);

    constexpr uid_t nobody = 65534;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const bool asSomeoneElse = geteuid() != 0 || (setgroups(0, nullptr) == 0 &&
                                                      setgid(nobody) == 0 && setuid(nobody) == 0);
        _exit(asSomeoneElse && LoadFile(file, 1 << 20).state == FileState::unusable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(file), halfway);
}

} // namespace
