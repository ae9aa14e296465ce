// What the next access does with a rewrite in place that a crash cut off, for each state the
// file can be found in: finished when it is a state the rewrite passes through, left alone (and
// the record dropped) when someone has changed it since, when it is another file under the same
// numbers, when the record has expired or is not one of ours. And what the records are: one a
// writer, private to the user, and no half-written one left behind by the next writer.
#include "framework/files/fileio.h"
#include "framework/posix/rewriterecord.h"
#include "tests/support/scopedvariable.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

const std::string oldFile = "[Options]\nSeconds=7\n[Window]\nposition=0,1,2,3,4,5\n";
const std::string newFile = "[Options]\nSeconds=4200\n[Window]\nposition=0,1,2,3,4,5\n";

FileIdentity IdentityOfFile(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const std::optional<FileIdentity> identity = fd >= 0 ? IdentityOf(fd) : std::nullopt;
    if (fd >= 0) {
        close(fd);
    }
    if (!identity) {
        throw std::runtime_error("no identity for " + file.string());
    }
    return *identity;
}

// The record of rewriting `file` from `from` to `to`, kept by a writer that then died.
fs::path KeepRecord(const fs::path& file, std::string_view from, std::string_view to) {
    const std::optional<RewriteRecord> record = RewriteRecord::Keep(IdentityOfFile(file), from, to);
    if (!record) {
        throw std::runtime_error("no record kept");
    }
    return record->Path();
}

// The longer file first grows by its new end, then takes the new bytes from the first change on.
const std::string grownOnly = oldFile + newFile.substr(oldFile.size());
const std::string halfway = newFile.substr(0, 21) + grownOnly.substr(21);

// A file cut off halfway through the rewrite from oldFile to newFile, and its record.
std::string HalfwayRewriteOf(const fs::path& file) {
    WriteBytes(file, halfway);
    KeepRecord(file, oldFile, newFile);
    return halfway;
}

fs::path RecordFolderUnder(const fs::path& state) {
    return state / "quorvel" / "unfinished-rewrites";
}

void SetModified(const fs::path& path, std::chrono::seconds ago) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - ago);
}

// A settings file in a folder of its own, halfway through a rewrite, with its record kept in the
// folder's own state home.
struct CutOffRewrite {
    TemporaryFolder folder;
    ScopedVariable stateHome{"XDG_STATE_HOME", (folder.Path() / "state").string()};
    fs::path file = folder.Path() / "Quorvel.ini";
    std::string halfway = HalfwayRewriteOf(file);
    fs::path record = fs::directory_iterator(RecordFolderUnder(folder.Path() / "state"))->path();
};

TEST(RewriteRecord, TheNextLoadFinishesWhatACrashCutOff) {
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
        KeepRecord(file, oldFile, newFile);
        WriteBytes(file, c.found);

        const LoadedFile loaded = LoadFile(file, 1 << 20);
        EXPECT_EQ(loaded.state, FileState::loaded) << c.what;
        EXPECT_EQ(loaded.bytes, c.loaded) << c.what;
        EXPECT_EQ(ReadBytes(file), c.loaded) << c.what;
        EXPECT_EQ(VisibleFilesUnder(folder.Path() / "state"), 0U) << c.what;
    }
}

// The settings are read through the name the user gave them, which may be a link to the file a
// crash left half rewritten: the read finishes it there as through the file's own name.
TEST(RewriteRecord, AReadThroughALinkFinishesTheFileBehindIt) {
    const CutOffRewrite cutOff;
    const fs::path link = cutOff.file.parent_path() / "linked.ini";
    fs::create_symlink(cutOff.file.filename(), link);

    const LoadedFile loaded = LoadFile(link, 1 << 20);

    EXPECT_EQ(loaded.state, FileState::loaded);
    EXPECT_EQ(loaded.bytes, newFile);
    EXPECT_EQ(ReadBytes(cutOff.file), newFile);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(cutOff.record));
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
// write any file, so as root the whole case runs as a second user (nobody), in a folder of its
// own: its records are private to it.
TEST(RewriteRecord, AHalfDoneFileThatCannotBeFinishedIsUnusable) {
    TemporaryFolder base;
    fs::permissions(base.Path(), fs::perms::others_exec, fs::perm_options::add);
    const fs::path folder = base.Path() / "nobody";
    fs::create_directory(folder);
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(chown(folder.c_str(), geteuid() == 0 ? nobody : geteuid(), getegid()), 0);
    const fs::path file = folder / "Quorvel.ini";

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const bool asSomeoneElse = geteuid() != 0 || (setgroups(0, nullptr) == 0 &&
                                                      setgid(nobody) == 0 && setuid(nobody) == 0);
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        HalfwayRewriteOf(file);
        fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
        _exit(asSomeoneElse && LoadFile(file, 1 << 20).state == FileState::unusable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(file), halfway);
}

// A record is finished only into a state the rewrite could have left: the new bytes up to some
// point and the old from there, the old file and a first part of the new end, of the length such
// a state has. A file whose every byte is the old or the new one at its place, but in another
// order or of another length, was made by someone else.
TEST(RewriteRecord, OnlyAStateTheRewritePassesThroughIsFinished) {
    const std::string oldPlace = "[Window]\nposition=0,5,100,100,199,421\n";
    const std::string newPlace = "[Window]\nposition=0,5,300,300,399,421\n";
    const std::string shortSeconds = "[Options]\nSeconds=7\n";
    const std::string longSeconds = "[Options]\nSeconds=4200\n";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string found;
        bool finished;
    };
    const Case cases[] = {
        {"new up to a point, old from there", oldPlace, newPlace,
         "[Window]\nposition=0,5,300,100,199,421\n", true},
        {"old up to a point, new from there", oldPlace, newPlace,
         "[Window]\nposition=0,5,100,300,399,421\n", false},
        {"new and old in turns", oldPlace, newPlace, "[Window]\nposition=0,5,300,100,399,421\n",
         false},
        {"grown by a first part of the new end", shortSeconds, longSeconds, shortSeconds + "0",
         true},
        {"the new start at a length between", shortSeconds, longSeconds,
         longSeconds.substr(0, shortSeconds.size() + 1), false},
        {"the new start at the old length", longSeconds, shortSeconds,
         shortSeconds + longSeconds.substr(shortSeconds.size()), true},
        {"cut to a length between", longSeconds, shortSeconds,
         shortSeconds + longSeconds.substr(shortSeconds.size(), 1), false},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, c.from);
        KeepRecord(file, c.from, c.to);
        WriteBytes(file, c.found);

        EXPECT_EQ(LoadFile(file, 1 << 20).state, FileState::loaded) << c.what;
        EXPECT_EQ(ReadBytes(file), c.finished ? c.to : c.found) << c.what;
        EXPECT_EQ(VisibleFilesUnder(folder.Path() / "state"), 0U) << c.what;
    }
}

// A record outlives its writer; what the file holds by the next start may not be its business
// any more. Each case is a file in a state the rewrite passes through, which a fresh record
// would finish: the record is dropped unused instead, and the file stays as it is.
TEST(RewriteRecord, ARecordThatIsNotForThisFileAsItIsNowIsDropped) {
    const std::string oldPlace = "[Window]\nposition=0,5,100,100,199,421\n";
    const std::string newPlace = "[Window]\nposition=0,5,300,300,399,421\n";
    const std::string userPlace = "[Window]\nposition=0,5,300,100,199,421\n";
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        // What happened to the file and its record between the writer's death and the start.
        void (*since)(const fs::path& file, const fs::path& record);
    };
    const Case cases[] = {
        {"edited by the user ten minutes after the writer died",
         [](const fs::path&, const fs::path& record) { SetModified(record, 600s); }},
        {"the record is 31 days old, and so is the file's last change",
         [](const fs::path& file, const fs::path& record) {
             SetModified(record, 31 * 24h);
             SetModified(file, 31 * 24h - 1s);
         }},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, oldPlace);
        const fs::path record = KeepRecord(file, oldPlace, newPlace);
        WriteBytes(file, userPlace);
        c.since(file, record);

        EXPECT_EQ(LoadFile(file, 1 << 20).bytes, userPlace) << c.what;
        EXPECT_EQ(ReadBytes(file), userPlace) << c.what;
        EXPECT_FALSE(fs::exists(record)) << c.what;
    }
}

// The user removed the file and wrote a new one, which the file system gave the old one's inode
// number: a record of the old file, same device, same inode, is not the new file's. The record
// here is the one the old file's writer kept: the new file's numbers, the old file's birth.
TEST(RewriteRecord, ARecordOfAnEarlierFileUnderTheSameNumbersIsDropped) {
    TemporaryFolder folder;
    const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
    const fs::path file = folder.Path() / "Quorvel.ini";
    const std::string userPlace = "[Window]\nposition=0,5,300,100,199,421\n";
    WriteBytes(file, userPlace);
    FileIdentity earlier = IdentityOfFile(file);
    if (earlier.bornNanoseconds == 0) {
        GTEST_SKIP() << "this file system keeps no birth times";
    }
    earlier.bornNanoseconds -= 5'000'000'000;
    ASSERT_TRUE(RewriteRecord::Keep(earlier, "[Window]\nposition=0,5,100,100,199,421\n",
                                    "[Window]\nposition=0,5,300,300,399,421\n"));

    EXPECT_EQ(LoadFile(file, 1 << 20).bytes, userPlace);
    EXPECT_EQ(ReadBytes(file), userPlace);
    EXPECT_EQ(VisibleFilesUnder(folder.Path() / "state"), 0U);
}

// Two writers' records of one file are two records: one's clean-up leaves the other's.
TEST(RewriteRecord, EachWriterKeepsARecordOfItsOwn) {
    TemporaryFolder folder;
    const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, oldFile);
    const FileIdentity identity = IdentityOfFile(file);
    const std::optional<RewriteRecord> first = RewriteRecord::Keep(identity, oldFile, newFile);
    const std::optional<RewriteRecord> second = RewriteRecord::Keep(identity, oldFile, newFile);
    ASSERT_TRUE(first && second);
    first->Drop();
    EXPECT_FALSE(fs::exists(first->Path()));
    EXPECT_TRUE(fs::exists(second->Path()));
    EXPECT_EQ(ReadBytes(second->Path()).find(oldFile) != std::string::npos, true);
}

// A record holds what the file held: no one but its user may read it, even where an older
// version left the folder open to reading.
TEST(RewriteRecord, RecordsArePrivateToTheUser) {
    for (const bool folderLeftOpen : {false, true}) {
        TemporaryFolder folder;
        const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
        const fs::path records = RecordFolderUnder(folder.Path() / "state");
        const mode_t previousMask = umask(022);
        if (folderLeftOpen) {
            fs::create_directories(records);
            fs::permissions(records, fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        }
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, oldFile);
        const fs::path record = KeepRecord(file, oldFile, newFile);
        umask(previousMask);

        EXPECT_EQ(fs::status(records).permissions(), fs::perms::owner_all) << folderLeftOpen;
        EXPECT_EQ(fs::status(record).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << folderLeftOpen;
    }
}

// A writer killed while it wrote its record leaves the record half written under a hidden name;
// the next writer of the file, which holds the lock, removes it. A reader leaves it.
TEST(RewriteRecord, TheNextWriterRemovesARecordLeftHalfWritten) {
    TemporaryFolder folder;
    const ScopedVariable state("XDG_STATE_HOME", (folder.Path() / "state").string());
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, oldFile);
    const fs::path record = KeepRecord(file, oldFile, newFile);
    const fs::path halfWritten =
        record.parent_path() / ("." + record.filename().string() + ".99999-0.tmp");
    fs::rename(record, halfWritten);
    fs::resize_file(halfWritten, 40);

    EXPECT_EQ(LoadFile(file, 1 << 20).bytes, oldFile);
    EXPECT_TRUE(fs::exists(halfWritten));
    EXPECT_EQ(LoadFileToRewrite(file, 1 << 20).bytes, oldFile);
    EXPECT_FALSE(fs::exists(halfWritten));
    EXPECT_EQ(ReadBytes(file), oldFile);
}

} // namespace
