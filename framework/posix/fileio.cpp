#include "framework/files/fileio.h"

#include "framework/posix/fileprimitives.h"
#include "framework/posix/rewriterecord.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileInfo InfoOf(const struct stat& status) {
    FileInfo info;
    info.volume = static_cast<std::uint64_t>(status.st_dev);
    info.fileIndex = static_cast<std::uint64_t>(status.st_ino);
    info.size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    info.links = static_cast<std::uint64_t>(status.st_nlink);
    info.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    info.permissions = status.st_mode & 07777;
    info.owner = status.st_uid;
    info.group = status.st_gid;
    return info;
}

bool IsSameFile(const FileInfo& one, const FileInfo& other) {
    return one.volume == other.volume && one.fileIndex == other.fileIndex;
}

// A folder that is not read-only and that this process may write into.
bool IsFolderWritable(const std::string& folder) {
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && IsWritable(folder, InfoOf(info));
}

// The replacement keeps the owner and permissions of the file it replaces; one that could not
// be handed back to its owner is not put in place.
bool TakeOverOwnerAndMode(int fd, const FileInfo& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.owner || now.st_gid != old.group) &&
        fchown(fd, old.owner, old.group) != 0) {
        return false;
    }
    return fchmod(fd, old.permissions) == 0;
}

// Puts `bytes` in place of the file at `path` all at once: readers see the old file or the new
// one, never a part, whatever happens in between (a crash, a full disk). That takes a folder
// that can hold a second file for a moment, and, for a file that exists, the right to give the
// new file the old one's owner.
bool ReplaceFile(const std::string& path, std::string_view bytes, const FileInfo* old) {
    const std::string folder = FolderOf(path);
    if (!IsFolderWritable(folder)) {
        return false;
    }
    std::string temporaryPath;
    FileDescriptor fd = CreateTemporaryBeside(path, temporaryPath);
    if (!fd.IsOpen()) {
        return false;
    }
    bool written = (old == nullptr || TakeOverOwnerAndMode(fd.Get(), *old)) &&
                   WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (!written || rename(temporaryPath.c_str(), path.c_str()) != 0) {
        unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

// Puts the old bytes back from `from` on, after a rewrite in place failed part way.
bool Restore(int fd, std::string_view oldBytes, std::size_t from) {
    return WriteAllAt(fd, oldBytes.substr(from), from) &&
           ftruncate(fd, static_cast<off_t>(oldBytes.size())) == 0 && fsync(fd) == 0;
}

// Rewrites the file where it is, as the platform's own profile functions do: the way for a
// file in a folder that takes no new file, for one whose owner the replacement could not keep,
// and for one with several hard links, which a replacement would part. Only the bytes from the
// first change on are written. A longer file first grows by its new end, so that a full disk
// stops the rewrite before any old byte is touched; overwriting bytes the file already has
// needs no new space, and should it fail all the same, the old bytes are put back. A crash part
// way is made good by the record kept first (see rewriterecord.h); where none can be kept, the
// file is not touched.
bool RewriteInPlace(const std::string& path, std::string_view oldBytes, std::string_view newBytes,
                    const FileInfo& old) {
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat now {};
    // Our offsets are only good for the file we read.
    if (!fd.IsOpen() || fstat(fd.Get(), &now) != 0 || !IsSameFile(InfoOf(now), old) ||
        now.st_size != static_cast<off_t>(oldBytes.size())) {
        return false;
    }
    const std::optional<RewriteRecord> record = RewriteRecord::Keep(now, oldBytes, newBytes);
    if (!record) {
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

} // namespace

LoadedFile LoadFile(const std::string& path, std::size_t sizeLimit) {
    LoadedFile file;
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) {
        file.state = errno == ENOENT ? FileState::missing : FileState::unusable;
        return file;
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return file;
    }
    // A rewrite that a crash cut off is finished before anyone reads the file.
    if (RewriteRecord::FinishInterrupted(path, status) != RewriteCheck::whole ||
        fstat(fd.Get(), &status) != 0 || status.st_size > static_cast<off_t>(sizeLimit)) {
        return file;
    }
    file.info = InfoOf(status);
    std::optional<std::string> bytes = ReadWhole(fd.Get(), sizeLimit);
    if (!bytes) {
        return file;
    }
    file.bytes = std::move(*bytes);
    file.state = FileState::loaded;
    return file;
}

bool CanSaveFile(const std::string& path, const LoadedFile& old) {
    if (old.state == FileState::loaded) {
        // Where it can be opened for writing, either the replacement or, with its record kept
        // first, a rewrite in place goes through.
        const bool replaceable = old.info.links <= 1 && IsFolderWritable(FolderOf(path));
        return FileDescriptor(
                   open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK))
                   .IsOpen() &&
               (replaceable || RewriteRecord::CanKeep());
    }
    if (old.state != FileState::missing || !IsFolderWritable(FolderOf(path))) {
        return false;
    }
    std::string probePath;
    if (!CreateTemporaryBeside(path, probePath).IsOpen()) {
        return false;
    }
    unlink(probePath.c_str());
    return true;
}

std::optional<std::string> FollowLinks(std::string path) {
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

bool IsWritable(const std::string& path, const FileInfo& info) {
    return !info.readOnly && access(path.c_str(), W_OK) == 0;
}

bool SaveFile(const std::string& path, const LoadedFile& old, std::string_view bytes) {
    if (old.state == FileState::missing) {
        return ReplaceFile(path, bytes, nullptr);
    }
    if (old.state != FileState::loaded) {
        return false;
    }
    if (bytes == old.bytes) {
        return true;
    }
    // Whatever stops the replacement (no room for a second file, an owner we cannot give it, a
    // full disk), the file itself may still take the change.
    return (old.info.links <= 1 && ReplaceFile(path, bytes, &old.info)) ||
           RewriteInPlace(path, old.bytes, bytes, old.info);
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return InfoOf(status).size;
}
