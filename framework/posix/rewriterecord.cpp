#include "framework/posix/rewriterecord.h"

#include "framework/files/ownedfile.h"
#include "framework/posix/fileprimitives.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Names the format, so that an unrelated file in the folder is never taken for a record.
constexpr std::string_view recordMagic = "quorvel unfinished rewrite 1\n";

// A record holds the old and the new file, each at most this long (the size we read at all).
constexpr std::size_t recordedFileLimit = 64 * 1024 * 1024;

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

std::optional<std::string> RecordFolder() {
    const std::optional<std::string> state = StateFolder();
    if (!state) {
        return std::nullopt;
    }
    return *state + "/quorvel/unfinished-rewrites";
}

std::string RecordName(const struct stat& file) {
    return std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino);
}

std::string SizeLine(std::size_t size) {
    return std::to_string(size) + "\n";
}

// Reads "digits\n" from the front of `text`.
std::optional<std::size_t> TakeSizeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == 0 || end == std::string_view::npos || end > 10) {
        return std::nullopt;
    }
    std::size_t size = 0;
    for (const char digit : text.substr(0, end)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        size = size * 10 + static_cast<std::size_t>(digit - '0');
    }
    text.remove_prefix(end + 1);
    return size;
}

struct Recorded {
    std::string_view oldBytes;
    std::string_view newBytes;
};

std::optional<Recorded> ParseRecord(std::string_view record) {
    if (!record.starts_with(recordMagic)) {
        return std::nullopt;
    }
    record.remove_prefix(recordMagic.size());
    const std::optional<std::size_t> oldSize = TakeSizeLine(record);
    const std::optional<std::size_t> newSize = oldSize ? TakeSizeLine(record) : std::nullopt;
    if (!newSize || *oldSize + *newSize != record.size()) {
        return std::nullopt;
    }
    return Recorded{record.substr(0, *oldSize), record.substr(*oldSize)};
}

// Whether `now` is a state the rewrite passes through: it overwrites old bytes with new ones
// (a write cut short leaves some of each), grows the file by the new end or cuts it to the new
// length, so every byte is the old or the new one at its place and the length lies between the
// two.
bool IsBetween(std::string_view now, const Recorded& recorded) {
    const std::size_t shorter = std::min(recorded.oldBytes.size(), recorded.newBytes.size());
    const std::size_t longer = std::max(recorded.oldBytes.size(), recorded.newBytes.size());
    if (now.size() < shorter || now.size() > longer) {
        return false;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool asOld = i < recorded.oldBytes.size() && now[i] == recorded.oldBytes[i];
        const bool asNew = i < recorded.newBytes.size() && now[i] == recorded.newBytes[i];
        if (!asOld && !asNew) {
            return false;
        }
    }
    return true;
}

// Makes the file `bytes`, whatever it held.
bool PutInPlace(int fd, std::string_view bytes) {
    return WriteAllAt(fd, bytes, 0) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           fsync(fd) == 0;
}

} // namespace

bool RewriteRecord::CanKeep() {
    const std::optional<std::string> folder = RecordFolder();
    if (!folder) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    std::string probePath;
    if (!CreateTemporaryBeside(*folder + "/probe", probePath)) {
        return false;
    }
    unlink(probePath.c_str());
    return true;
}

std::optional<RewriteRecord> RewriteRecord::Keep(const struct stat& file, std::string_view oldBytes,
                                                 std::string_view newBytes) {
    const std::optional<std::string> folder = RecordFolder();
    if (!folder || oldBytes.size() > recordedFileLimit || newBytes.size() > recordedFileLimit) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    const std::string path = *folder + "/" + RecordName(file);
    // Written aside and renamed into place: a record is whole or absent, never a part of one.
    std::string temporaryPath;
    OwnedFile record = CreateTemporaryBeside(path, temporaryPath);
    if (!record) {
        return std::nullopt;
    }
    const std::string head =
        std::string(recordMagic) + SizeLine(oldBytes.size()) + SizeLine(newBytes.size());
    bool written = platform::WriteAll(*record, head) && platform::WriteAll(*record, oldBytes) &&
                   platform::WriteAll(*record, newBytes) && platform::FlushToDisk(*record);
    written = record.Close() && written;
    if (!written || !platform::PutInPlace(temporaryPath, path, true)) {
        platform::RemoveFile(temporaryPath);
        return std::nullopt;
    }
    return RewriteRecord(path);
}

void RewriteRecord::Drop() const {
    unlink(m_path.c_str());
    SyncFolder(FolderOf(m_path));
}

RewriteCheck RewriteRecord::FinishInterrupted(const std::string& path, const struct stat& info) {
    const std::optional<std::string> folder = RecordFolder();
    if (!folder) {
        return RewriteCheck::whole;
    }
    const RewriteRecord record(*folder + "/" + RecordName(info));
    // Opened without waiting, as a pipe put in its place would keep an open waiting for a writer.
    FileDescriptor recordFd(
        open(record.m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat recordInfo {};
    // No record we can read, no rewrite we could finish; ours are regular files, and reading
    // anything else (a pipe, a device) could wait for ever.
    if (!recordFd.IsOpen() || fstat(recordFd.Get(), &recordInfo) != 0 ||
        !S_ISREG(recordInfo.st_mode)) {
        return RewriteCheck::whole;
    }
    const std::optional<std::string> recordBytes =
        ReadWhole(recordFd.Get(), recordMagic.size() + 24 + 2 * recordedFileLimit);
    const std::optional<Recorded> recorded = recordBytes ? ParseRecord(*recordBytes) : std::nullopt;
    constexpr int openFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    int opened = open(path.c_str(), O_RDWR | openFlags);
    if (opened < 0 && (errno == EACCES || errno == EROFS)) {
        // Read-only for us: a file the rewrite had not touched yet, or had finished, is whole.
        opened = open(path.c_str(), O_RDONLY | openFlags);
    }
    FileDescriptor fd(opened);
    struct stat now {};
    if (!fd.IsOpen() || fstat(fd.Get(), &now) != 0 || now.st_dev != info.st_dev ||
        now.st_ino != info.st_ino) {
        return RewriteCheck::unfinished;
    }
    const std::optional<std::string> bytes = ReadWhole(fd.Get(), recordedFileLimit);
    if (!recorded || !bytes || !IsBetween(*bytes, *recorded) || *bytes == recorded->oldBytes ||
        *bytes == recorded->newBytes) {
        record.Drop();
        return RewriteCheck::whole;
    }
    if (!PutInPlace(fd.Get(), recorded->newBytes) && !PutInPlace(fd.Get(), recorded->oldBytes)) {
        return RewriteCheck::unfinished;
    }
    record.Drop();
    return RewriteCheck::whole;
}
