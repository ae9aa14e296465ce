#include "framework/files/backend.h"

#include "framework/base/trace.h"
#include "framework/posix/fileprimitives.h"
#include "framework/posix/rewriterecord.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct OpenedFile {
    FileDescriptor descriptor;
};

// Which file it is, for a rewrite in place to check that it writes the file it read, and what a
// replacement takes over.
struct FileRecord {
    dev_t device;
    ino_t inode;
    mode_t permissions;
    uid_t owner;
    gid_t group;
};

} // namespace platform

namespace {

using platform::FileRecord;
using platform::FileStatus;

std::uint64_t SizeOf(const struct stat& status) {
    return status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// Read-only as the platform's read-only attribute is: no one is granted writing.
bool IsReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FileStatus StatusFrom(const struct stat& status) {
    FileStatus file;
    file.size = SizeOf(status);
    file.links = static_cast<std::uint64_t>(status.st_nlink);
    file.readOnly = IsReadOnly(status);
    file.record = std::make_shared<const FileRecord>(FileRecord{
        status.st_dev, status.st_ino, status.st_mode & 07777, status.st_uid, status.st_gid});
    return file;
}

bool IsSameFile(const struct stat& now, const FileStatus& old) {
    return old.record != nullptr && now.st_dev == old.record->device &&
           now.st_ino == old.record->inode;
}

// Puts the old bytes back from `from` on, after a rewrite in place failed part way.
bool Restore(int fd, std::string_view oldBytes, std::size_t from) {
    return WriteAllAt(fd, oldBytes.substr(from), from) &&
           ftruncate(fd, static_cast<off_t>(oldBytes.size())) == 0 && fsync(fd) == 0;
}

} // namespace

namespace platform {

OpenedFile* OpenRegularFile(const std::string& path, const FileLock* lock, NotOpened& why) {
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) {
        why = errno == ENOENT ? NotOpened::missing : NotOpened::unusable;
        return nullptr;
    }
    why = NotOpened::unusable;
    struct stat status {};
    const std::optional<FileIdentity> identity = IdentityOf(fd.Get());
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) || !identity) {
        return nullptr;
    }
    // A rewrite that a writer's death cut off is finished before anyone reads the file; the
    // holder of the lock alone may, and cleans up after dead writers as it goes.
    if (lock == nullptr) {
        if (RewriteRecord::IsPending(*identity)) {
            why = NotOpened::rewritePending;
            return nullptr;
        }
    } else if (RewriteRecord::FinishInterrupted(path, *identity) != RewriteCheck::whole) {
        return nullptr;
    }
    return new OpenedFile{std::move(fd)};
}

OpenedFile* CreateNewFile(const std::string& path, bool& nameTaken) {
    // O_EXCL never opens what is already there, a link planted under the name included.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        nameTaken = errno == EEXIST;
        return nullptr;
    }
    return new OpenedFile{FileDescriptor(fd)};
}

std::optional<FileStatus> StatusOf(OpenedFile& file) {
    struct stat status {};
    if (fstat(file.descriptor.Get(), &status) != 0) {
        return std::nullopt;
    }
    return StatusFrom(status);
}

std::optional<std::size_t> ReadFrom(OpenedFile& file, char* buffer, std::size_t count) {
    for (;;) {
        const ssize_t got = read(file.descriptor.Get(), buffer, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool WriteAll(OpenedFile& file, std::string_view bytes) {
    return ::WriteAll(file.descriptor.Get(), bytes);
}

bool FlushToDisk(OpenedFile& file) {
    return fsync(file.descriptor.Get()) == 0;
}

bool CloseFile(OpenedFile* file) {
    const bool closed = file->descriptor.Close();
    delete file;
    return closed;
}

// The replacement keeps the owner and permissions of the file it replaces.
bool TakeOverOwnership(OpenedFile& file, const FileStatus& old) {
    const int fd = file.descriptor.Get();
    struct stat now {};
    if (old.record == nullptr || fstat(fd, &now) != 0) {
        return false;
    }
    const FileRecord& was = *old.record;
    if ((now.st_uid != was.owner || now.st_gid != was.group) &&
        fchown(fd, was.owner, was.group) != 0) {
        return false;
    }
    return fchmod(fd, was.permissions) == 0;
}

// A rename takes the place of a file that is there as well as of none.
bool PutInPlace(const std::string& temporaryPath, const std::string& path, bool) {
    if (rename(temporaryPath.c_str(), path.c_str()) != 0) {
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

void RemoveFile(const std::string& path) {
    unlink(path.c_str());
}

std::uint64_t CurrentProcessNumber() {
    return static_cast<std::uint64_t>(getpid());
}

bool MayWrite(const std::string& path) {
    return access(path.c_str(), W_OK) == 0;
}

bool MayAddFileBeside(const std::string& path) {
    const std::string folder = FolderOf(path);
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && !IsReadOnly(status) && MayWrite(folder);
}

bool CanOpenToWrite(const std::string& path) {
    return FileDescriptor(
               open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK))
        .IsOpen();
}

std::optional<std::string> ResolveLinks(std::string path) {
    constexpr int maxLinkHops = 40;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> SizeOfRegularFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return SizeOf(status);
}

bool RewritesInPlace() {
    return true;
}

bool CanRewriteInPlace() {
    return RewriteRecord::CanKeep();
}

// Rewrites the file where it is, as the platform's own profile functions do: the way for a
// file in a folder that takes no new file, for one whose owner the replacement could not keep,
// and for one with several hard links, which a replacement would part. Only the bytes from the
// first change on are written. A longer file first grows by its new end, so that a full disk
// stops the rewrite before any old byte is touched; overwriting bytes the file already has
// needs no new space, and should it fail all the same, the old bytes are put back. A crash part
// way is made good by the record kept first (see rewriterecord.h); where none can be kept, the
// file is not touched. The caller holds the file's lock, under which records are kept.
bool RewriteInPlace(const std::string& path, std::string_view oldBytes, std::string_view newBytes,
                    const FileStatus& old) {
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat now {};
    // Our offsets are only good for the file we read.
    if (!fd.IsOpen() || fstat(fd.Get(), &now) != 0 || !IsSameFile(now, old) ||
        now.st_size != static_cast<off_t>(oldBytes.size())) {
        return false;
    }
    const std::optional<FileIdentity> identity = IdentityOf(fd.Get());
    const std::optional<RewriteRecord> record =
        identity ? RewriteRecord::Keep(*identity, oldBytes, newBytes) : std::nullopt;
    if (!record) {
        return false;
    }
    // The last look before the first write: whoever changed the file since it was read (someone
    // who takes no lock of ours, an editor saving in place) keeps that change.
    if (ReadWhole(fd.Get(), oldBytes.size()) != oldBytes) {
        TRACE("%s changed since it was read: left as it is\n", path.c_str());
        record->Drop();
        return false;
    }
    // A record stays while the file may be neither old nor new, and so does a failed rewrite
    // that could not be undone: the next access finishes it.
    const auto undo = [&](std::size_t from) {
        if (Restore(fd.Get(), oldBytes, from)) {
            record->Drop();
        }
        return false;
    };
    const std::size_t unchanged = static_cast<std::size_t>(
        std::mismatch(oldBytes.begin(), oldBytes.end(), newBytes.begin(), newBytes.end()).first -
        oldBytes.begin());
    const std::size_t sharedLength = std::min(oldBytes.size(), newBytes.size());
    if (newBytes.size() > oldBytes.size() &&
        !WriteAllAt(fd.Get(), newBytes.substr(oldBytes.size()), oldBytes.size())) {
        return undo(oldBytes.size());
    }
    const bool rewritten =
        WriteAllAt(fd.Get(), newBytes.substr(unchanged, sharedLength - unchanged), unchanged) &&
        (newBytes.size() >= oldBytes.size() ||
         ftruncate(fd.Get(), static_cast<off_t>(newBytes.size())) == 0) &&
        fsync(fd.Get()) == 0;
    if (!rewritten) {
        return undo(unchanged);
    }
    const bool closed = fd.Close();
    record->Drop();
    return closed;
}

} // namespace platform
