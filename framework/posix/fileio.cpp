#include "framework/files/backend.h"

#include "framework/base/trace.h"
#include "framework/posix/extendedattributes.h"
#include "framework/posix/fileprimitives.h"
#include "framework/posix/rewriterecord.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct OpenedFile {
    FileDescriptor descriptor;
};

// Which file it is, for a rewrite in place to check that it writes the file it read, and what a
// replacement takes over: with the owner and permissions, the extended attributes, which hold
// the file's ACL (nothing where they could not be read: such a file is not replaced).
struct FileRecord {
    dev_t device;
    ino_t inode;
    mode_t permissions;
    uid_t owner;
    gid_t group;
    std::optional<std::vector<ExtendedAttribute>> attributes;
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

FileStatus StatusFrom(const struct stat& status,
                      std::optional<std::vector<ExtendedAttribute>> attributes) {
    FileStatus file;
    file.size = SizeOf(status);
    file.links = static_cast<std::uint64_t>(status.st_nlink);
    file.readOnly = IsReadOnly(status);
    file.record = std::make_shared<const FileRecord>(
        FileRecord{status.st_dev, status.st_ino, status.st_mode & 07777, status.st_uid,
                   status.st_gid, std::move(attributes)});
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

OpenedFile* CreateNewFile(const std::string& path, bool privateToOwner, bool& nameTaken) {
    // O_EXCL never opens what is already there, a link planted under the name included.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                        privateToOwner ? 0600 : 0666);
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
    return StatusFrom(status, ExtendedAttributesOf(file.descriptor.Get()));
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

// The replacement keeps the owner, group, ACL, other extended attributes and permissions of the
// file it replaces. It was made private to us, and each step only brings it nearer to the old
// file's rights: the ACL comes before the permissions, as permissions set on a file without its
// ACL would hand the owning group the rights of the ACL's mask.
bool TakeOverOwnership(OpenedFile& file, const FileStatus& old) {
    const int fd = file.descriptor.Get();
    struct stat now {};
    if (old.record == nullptr || !old.record->attributes || fstat(fd, &now) != 0) {
        return false;
    }
    const FileRecord& was = *old.record;
    if ((now.st_uid != was.owner || now.st_gid != was.group) &&
        fchown(fd, was.owner, was.group) != 0) {
        return false;
    }
    return GiveExtendedAttributes(fd, *was.attributes) && fchmod(fd, was.permissions) == 0;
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

std::vector<std::string> NamesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    return names;
}

// Another user's process is there too, though we may not signal it.
bool IsProcessRunning(std::uint64_t number) {
    const auto pid = static_cast<pid_t>(number);
    return pid <= 0 || static_cast<std::uint64_t>(pid) != number || kill(pid, 0) == 0 ||
           errno != ESRCH;
}

// Checked through the file itself, opened without following a link and without waiting on a
// pipe, and removed by its name in the folder that was opened: a name someone swapped in the
// meantime is at worst a file of ours that is removed.
void RemoveAbandonedFile(const std::string& path, std::int64_t unchangedFor) {
    FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!folder.IsOpen()) {
        return;
    }
    FileDescriptor fd(openat(folder.Get(), name.c_str(),
                             O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!fd.IsOpen() || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || time(nullptr) - status.st_mtime < unchangedFor) {
        return;
    }
    unlinkat(folder.Get(), name.c_str(), 0);
}

std::uint64_t CurrentProcessNumber() {
    return static_cast<std::uint64_t>(getpid());
}

void ForgetFailure() {
    errno = 0;
}

FileFailure LastFailure() {
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
        return FileFailure::noSpace;
    case EFBIG:
        return FileFailure::tooLarge;
    default:
        return FileFailure::other;
    }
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

// Following a link hands its owner the choice of the file we write. The kernel's protection
// (fs.protected_symlinks) refuses that in a sticky folder that anyone may write, unless the link
// is the folder owner's or the follower's own; it may be turned off, and it does not see links
// read by hand, so the same rule is kept here. A link that someone other than us or root made
// must, besides, lead to a file of its maker's: else that user could have us write a file of
// ours (or of a third user's) that they may not write themselves.
std::optional<std::string> ResolveLinks(std::string path) {
    constexpr int maxLinkHops = 40;
    std::optional<uid_t> strangerLinkOwner;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            return path;
        }
        if (!S_ISLNK(info.st_mode)) {
            const bool ownersFile = !strangerLinkOwner || info.st_uid == *strangerLinkOwner;
            return ownersFile ? std::optional<std::string>(path) : std::nullopt;
        }
        struct stat folder {};
        if (stat(FolderOf(path).c_str(), &folder) != 0) {
            return std::nullopt;
        }
        const bool sharedSticky =
            (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
        if (sharedSticky && info.st_uid != folder.st_uid && info.st_uid != geteuid()) {
            return std::nullopt;
        }
        if (info.st_uid != geteuid() && info.st_uid != 0) {
            if (strangerLinkOwner && *strangerLinkOwner != info.st_uid) {
                return std::nullopt;
            }
            strangerLinkOwner = info.st_uid;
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

bool NameLeadsTo(const std::string& name, const FileStatus& file) {
    FileDescriptor fd(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat now {};
    return fd.IsOpen() && fstat(fd.Get(), &now) == 0 && IsSameFile(now, file);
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
