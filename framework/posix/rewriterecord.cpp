#include "framework/posix/rewriterecord.h"

#include "framework/files/backend.h"
#include "framework/files/ownedfile.h"
#include "framework/files/settingsfolder.h"
#include "framework/posix/fileprimitives.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Names the format, so that an unrelated file in the folder is never taken for a record.
constexpr std::string_view recordMagic = "quorvel unfinished rewrite 2\n";

// A record holds the old and the new file, each at most this long (the size we read at all).
constexpr std::size_t recordedFileLimit = 64 * 1024 * 1024;

// The head of a record: the magic line, then "device inode born\n" and "size hash\n" for the
// old and the new file.
constexpr std::size_t recordHeadLimit = recordMagic.size() + 3 * 64;

std::optional<std::string> StateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        return std::string(state);
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
        return std::nullopt;
    }
    return std::string(home) + "/.local/state";
}

std::optional<std::string> RecordFolderPath() {
    const std::optional<std::string> state = StateFolder();
    if (!state) {
        return std::nullopt;
    }
    return *state + "/quorvel/unfinished-rewrites";
}

// The records' folder, made where it is missing, as long as it is a folder of this user's that
// no one else may look into (one an older version left open to reading is closed now).
std::optional<std::string> PrivateRecordFolder() {
    std::optional<std::string> folder = RecordFolderPath();
    if (!folder || !MakeFolders(*folder)) {
        return std::nullopt;
    }
    struct stat status {};
    if (lstat(folder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid()) {
        return std::nullopt;
    }
    if ((status.st_mode & 077) != 0 && chmod(folder->c_str(), 0700) != 0) {
        return std::nullopt;
    }
    return folder;
}

// What every record and record file of one file is named after.
std::string KeyOf(const FileIdentity& file) {
    return std::to_string(file.device) + "-" + std::to_string(file.inode);
}

// A record's name: its file's key, then the writer's process and a number of its own.
std::string NewRecordName(const FileIdentity& file) {
    static std::atomic<unsigned> serial{0};
    return KeyOf(file) + "." + std::to_string(getpid()) + "-" + std::to_string(serial++);
}

bool IsRecordOf(std::string_view name, std::string_view key) {
    // An older version named its one record after the key alone.
    return name.starts_with(key) && (name.size() == key.size() || name[key.size()] == '.');
}

// A record file that a writer began and did not finish (see CreateTemporaryBeside).
bool IsRecordTemporaryOf(std::string_view name, std::string_view key) {
    return name.starts_with(".") && IsRecordOf(name.substr(1), key) && name.ends_with(".tmp");
}

std::uint64_t HashOf(std::string_view bytes) {
    // FNV-1a: it finds a record cut short or damaged, and tells two contents apart.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return hash;
}

std::string ContentLine(std::string_view bytes) {
    return std::to_string(bytes.size()) + " " + std::to_string(HashOf(bytes)) + "\n";
}

std::string IdentityLine(const FileIdentity& file) {
    return std::to_string(file.device) + " " + std::to_string(file.inode) + " " +
           std::to_string(file.bornNanoseconds) + "\n";
}

// The numbers of one line, "digits digits...\n", taken from the front of `text`.
std::optional<std::vector<std::int64_t>> TakeNumbers(std::string_view& text, std::size_t count) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::int64_t> numbers;
    std::string_view line = text.substr(0, end);
    while (!line.empty()) {
        const std::size_t space = std::min(line.find(' '), line.size());
        const std::string_view digits = line.substr(0, space);
        std::uint64_t number = 0;
        if (digits.empty() || digits.size() > 20) {
            return std::nullopt;
        }
        for (const char digit : digits) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            number = number * 10 + static_cast<unsigned>(digit - '0');
        }
        numbers.push_back(static_cast<std::int64_t>(number));
        line.remove_prefix(std::min(space + 1, line.size()));
    }
    if (numbers.size() != count) {
        return std::nullopt;
    }
    text.remove_prefix(end + 1);
    return numbers;
}

struct Recorded {
    FileIdentity file;
    std::string_view oldBytes;
    std::string_view newBytes;
};

// The record, when it is whole: both contents of the sizes and hashes it gives them.
std::optional<Recorded> ParseRecord(std::string_view record) {
    if (!record.starts_with(recordMagic)) {
        return std::nullopt;
    }
    record.remove_prefix(recordMagic.size());
    const auto identity = TakeNumbers(record, 3);
    const auto oldContent = identity ? TakeNumbers(record, 2) : std::nullopt;
    const auto newContent = oldContent ? TakeNumbers(record, 2) : std::nullopt;
    if (!newContent) {
        return std::nullopt;
    }
    const auto oldSize = static_cast<std::size_t>((*oldContent)[0]);
    const auto newSize = static_cast<std::size_t>((*newContent)[0]);
    if (oldSize > recordedFileLimit || newSize > recordedFileLimit ||
        oldSize + newSize != record.size()) {
        return std::nullopt;
    }
    Recorded recorded{
        {static_cast<dev_t>((*identity)[0]), static_cast<ino_t>((*identity)[1]), (*identity)[2]},
        record.substr(0, oldSize),
        record.substr(oldSize)};
    if (static_cast<std::uint64_t>((*oldContent)[1]) != HashOf(recorded.oldBytes) ||
        static_cast<std::uint64_t>((*newContent)[1]) != HashOf(recorded.newBytes)) {
        return std::nullopt;
    }
    return recorded;
}

bool IsSameFile(const FileIdentity& left, const FileIdentity& right) {
    const bool bornKnown = left.bornNanoseconds != 0 && right.bornNanoseconds != 0;
    return left.device == right.device && left.inode == right.inode &&
           (!bornKnown || left.bornNanoseconds == right.bornNanoseconds);
}

enum class FoundState { notOne, oldFile, newFile, between };

std::size_t SharedStart(std::string_view left, std::string_view right) {
    return static_cast<std::size_t>(
        std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin());
}

// Which state of the rewrite from `oldBytes` to `newBytes` the file `now` is, if any. The
// rewrite first grows a file that gets longer by its new end (`grown`: the old file, then the
// new end), then overwrites from the first change on, front to back, and last cuts a file that
// gets shorter to its new length. A write cut short leaves a first part of what it wrote.
FoundState StateOf(std::string_view now, std::string_view oldBytes, std::string_view newBytes) {
    if (now == oldBytes) {
        return FoundState::oldFile;
    }
    if (now == newBytes) {
        return FoundState::newFile;
    }
    const bool grows = newBytes.size() > oldBytes.size();
    const std::string_view newEnd = grows ? newBytes.substr(oldBytes.size()) : std::string_view();
    // Growing: the old file and a first part of the new end.
    if (grows && now.size() > oldBytes.size() && now.size() < newBytes.size() &&
        now.starts_with(oldBytes) && newEnd.starts_with(now.substr(oldBytes.size()))) {
        return FoundState::between;
    }
    // Overwriting: the new bytes up to some point, then the grown (or old) file from there. The
    // point may as well be taken as late as the new bytes go on matching.
    const std::size_t grownSize = grows ? newBytes.size() : oldBytes.size();
    if (now.size() != grownSize) {
        return FoundState::notOne;
    }
    const std::size_t point = SharedStart(now, newBytes);
    const std::string_view rest = now.substr(point);
    const std::string_view oldRest =
        point < oldBytes.size() ? oldBytes.substr(point) : std::string_view();
    const std::string_view endRest =
        point < oldBytes.size() ? newEnd : newEnd.substr(point - oldBytes.size());
    return rest.substr(0, oldRest.size()) == oldRest && rest.substr(oldRest.size()) == endRest
               ? FoundState::between
               : FoundState::notOne;
}

// Makes the file, `size` bytes long now, `bytes`, whatever it held. In the rewrite's own order
// (a longer file's new end first, then the rest from the front, then the cut), so that a finish
// cut off in its turn leaves a state that the record still fits.
bool PutInPlace(int fd, std::size_t size, std::string_view bytes) {
    const std::size_t kept = std::min(size, bytes.size());
    return WriteAllAt(fd, bytes.substr(kept), kept) && WriteAllAt(fd, bytes.substr(0, kept), 0) &&
           ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t NanosecondsNow() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

constexpr std::int64_t InNanoseconds(std::chrono::seconds span) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
}

void RemoveFrom(const std::string& folder, const std::string& name) {
    unlink((folder + "/" + name).c_str());
}

bool IsExpired(const struct stat& status) {
    return NanosecondsNow() - Nanoseconds(status.st_mtim) > InNanoseconds(recordLifetime);
}

// A record or record file of another file that no one will finish or use: an expired record,
// or a probe (see CanKeep) that a writer killed in its moment left behind.
bool IsLeftOver(std::string_view name, const struct stat& status) {
    const std::int64_t age = NanosecondsNow() - Nanoseconds(status.st_mtim);
    return IsExpired(status) ||
           (name.starts_with(".probe.") && age > InNanoseconds(recordWriteWindow));
}

// Finishes, under the file's lock, the rewrite that the record `recordPath` describes of the
// file at `path`, or drops the record where it does not fit.
RewriteCheck FinishOne(const std::string& path, const FileIdentity& file,
                       const std::string& recordPath) {
    const auto drop = [&recordPath] {
        unlink(recordPath.c_str());
        SyncFolder(FolderOf(recordPath));
        return RewriteCheck::whole;
    };
    // Opened without waiting, as a pipe put in its place would keep an open waiting for a
    // writer; ours are regular files of this user's, and reading anything else (a pipe, a
    // device) could wait for ever.
    FileDescriptor recordFd(
        open(recordPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat recordInfo {};
    if (!recordFd.IsOpen() || fstat(recordFd.Get(), &recordInfo) != 0 ||
        !S_ISREG(recordInfo.st_mode) || recordInfo.st_uid != geteuid() || IsExpired(recordInfo)) {
        return drop();
    }
    const std::optional<std::string> recordBytes =
        ReadWhole(recordFd.Get(), recordHeadLimit + 2 * recordedFileLimit);
    const std::optional<Recorded> recorded = recordBytes ? ParseRecord(*recordBytes) : std::nullopt;
    if (!recorded || !IsSameFile(recorded->file, file)) {
        return drop();
    }
    // The name may be the link the settings are read through: whatever it leads to is written
    // only when it is the very file the record was kept for.
    constexpr int openFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int opened = open(path.c_str(), O_RDWR | openFlags);
    if (opened < 0 && (errno == EACCES || errno == EROFS)) {
        // Read-only for us: a file the rewrite had not touched yet, or had finished, is whole.
        opened = open(path.c_str(), O_RDONLY | openFlags);
    }
    FileDescriptor fd(opened);
    struct stat now {};
    const std::optional<FileIdentity> identity = fd.IsOpen() ? IdentityOf(fd.Get()) : std::nullopt;
    if (!identity || fstat(fd.Get(), &now) != 0 || !IsSameFile(*identity, file)) {
        return RewriteCheck::unfinished;
    }
    if (Nanoseconds(now.st_mtim) - Nanoseconds(recordInfo.st_mtim) >
        InNanoseconds(recordWriteWindow)) {
        return drop();
    }
    const std::optional<std::string> bytes = ReadWhole(fd.Get(), recordedFileLimit);
    if (!bytes || StateOf(*bytes, recorded->oldBytes, recorded->newBytes) != FoundState::between) {
        return drop();
    }
    // Renewed first, so that a finish cut off in its turn is still trusted next time.
    if (futimens(recordFd.Get(), nullptr) != 0) {
        return RewriteCheck::unfinished;
    }
    if (!PutInPlace(fd.Get(), bytes->size(), recorded->newBytes) &&
        !PutInPlace(fd.Get(), bytes->size(), recorded->oldBytes)) {
        return RewriteCheck::unfinished;
    }
    return drop();
}

} // namespace

std::optional<FileIdentity> IdentityOf(int fd) {
    struct statx status {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) != 0) {
        return std::nullopt;
    }
    FileIdentity file;
    file.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    file.inode = status.stx_ino;
    if ((status.stx_mask & STATX_BTIME) != 0) {
        file.bornNanoseconds = static_cast<std::int64_t>(status.stx_btime.tv_sec) * 1'000'000'000 +
                               status.stx_btime.tv_nsec;
    }
    return file;
}

bool RewriteRecord::CanKeep() {
    const std::optional<std::string> folder = PrivateRecordFolder();
    if (!folder) {
        return false;
    }
    std::string probePath;
    if (!CreateTemporaryBeside(*folder + "/probe", probePath, true)) {
        return false;
    }
    unlink(probePath.c_str());
    return true;
}

std::optional<RewriteRecord> RewriteRecord::Keep(const FileIdentity& file,
                                                 std::string_view oldBytes,
                                                 std::string_view newBytes) {
    const std::optional<std::string> folder = PrivateRecordFolder();
    if (!folder || oldBytes.size() > recordedFileLimit || newBytes.size() > recordedFileLimit) {
        return std::nullopt;
    }
    const std::string path = *folder + "/" + NewRecordName(file);
    // Written aside and renamed into place: a record is whole or absent, never a part of one.
    std::string temporaryPath;
    // Private from the start, as the folder is: it holds the settings file's content.
    OwnedFile record = CreateTemporaryBeside(path, temporaryPath, true);
    if (!record) {
        return std::nullopt;
    }
    const std::string head = std::string(recordMagic) + IdentityLine(file) + ContentLine(oldBytes) +
                             ContentLine(newBytes);
    bool written = platform::WriteAll(*record, head) && platform::WriteAll(*record, oldBytes) &&
                   platform::WriteAll(*record, newBytes) && platform::FlushToDisk(*record);
    written = record.Close() && written;
    if (!written || !platform::PutInPlace(temporaryPath, path, false)) {
        platform::RemoveFile(temporaryPath);
        return std::nullopt;
    }
    return RewriteRecord(path);
}

void RewriteRecord::Drop() const {
    unlink(m_path.c_str());
    SyncFolder(FolderOf(m_path));
}

bool RewriteRecord::IsPending(const FileIdentity& file) {
    const std::optional<std::string> folder = RecordFolderPath();
    if (!folder) {
        return false;
    }
    const std::string key = KeyOf(file);
    const std::vector<std::string> names = platform::NamesInFolder(*folder);
    return std::any_of(names.begin(), names.end(),
                       [&key](const std::string& name) { return IsRecordOf(name, key); });
}

RewriteCheck RewriteRecord::FinishInterrupted(const std::string& path, const FileIdentity& file) {
    const std::optional<std::string> folder = RecordFolderPath();
    if (!folder) {
        return RewriteCheck::whole;
    }
    const std::string key = KeyOf(file);
    RewriteCheck check = RewriteCheck::whole;
    for (const std::string& name : platform::NamesInFolder(*folder)) {
        if (IsRecordTemporaryOf(name, key)) {
            // Under the lock no writer of this file is alive to finish it.
            RemoveFrom(*folder, name);
        } else if (IsRecordOf(name, key)) {
            if (FinishOne(path, file, *folder + "/" + name) != RewriteCheck::whole) {
                check = RewriteCheck::unfinished;
            }
        } else if (struct stat status{}; lstat((*folder + "/" + name).c_str(), &status) == 0 &&
                                         S_ISREG(status.st_mode) && IsLeftOver(name, status)) {
            RemoveFrom(*folder, name);
        }
    }
    return check;
}
