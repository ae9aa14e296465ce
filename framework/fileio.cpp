#include "framework/fileio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

    // Whether the file was closed cleanly: a late write error shows up only here.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int m_fd;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset) {
    while (!bytes.empty()) {
        const ssize_t count = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += static_cast<std::size_t>(count);
    }
    return true;
}

// A new file beside `path` under a name no one else uses, hidden so that a user looking into the
// folder in the meantime is not puzzled by it. O_EXCL never opens what is already there, a link
// planted under the name included.
FileDescriptor CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    static std::atomic<unsigned> serial{0};
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = FolderOf(path) + "/." + NameOf(path) + "." + std::to_string(getpid()) +
                        "-" + std::to_string(serial++) + ".tmp";
        const int fd =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return FileDescriptor(fd);
        }
    }
    return FileDescriptor(-1);
}

// A folder that is not read-only and that this process may write into.
bool IsFolderWritable(const std::string& folder) {
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && IsWritable(folder, info);
}

// The replacement keeps the owner and permissions of the file it replaces; one that could not
// be handed back to its owner is not put in place.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself survive a crash. Past the rename the new file is in place either way,
// so a failure here changes nothing for the caller.
void SyncFolder(const std::string& folder) {
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        fsync(fd.Get());
    }
}

// Puts `bytes` in place of the file at `path` all at once: readers see the old file or the new
// one, never a part, whatever happens in between (a crash, a full disk). That takes a folder
// that can hold a second file for a moment, and, for a file that exists, the right to give the
// new file the old one's owner.
bool ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* old) {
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
void Restore(int fd, std::string_view oldBytes, std::size_t from) {
    WriteAllAt(fd, oldBytes.substr(from), from);
    if (ftruncate(fd, static_cast<off_t>(oldBytes.size())) == 0) {
        fsync(fd);
    }
}

// Rewrites the file where it is, as the platform's own profile functions do: the way for a
// file in a folder that takes no new file, for one whose owner the replacement could not keep,
// and for one with several hard links, which a replacement would part. Only the bytes from the
// first change on are written. A longer file first grows by its new end, so that a full disk
// stops the rewrite before any old byte is touched; overwriting bytes the file already has
// needs no new space, and should it fail all the same, the old bytes are put back.
bool RewriteInPlace(const std::string& path, std::string_view oldBytes, std::string_view newBytes,
                    const struct stat& old) {
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    struct stat now {};
    // Our offsets are only good for the file we read.
    if (!fd.IsOpen() || fstat(fd.Get(), &now) != 0 || now.st_dev != old.st_dev ||
        now.st_ino != old.st_ino || now.st_size != static_cast<off_t>(oldBytes.size())) {
        return false;
    }
    const std::size_t unchanged = static_cast<std::size_t>(
        std::mismatch(oldBytes.begin(), oldBytes.end(), newBytes.begin(), newBytes.end()).first -
        oldBytes.begin());
    const std::size_t sharedLength = std::min(oldBytes.size(), newBytes.size());
    if (newBytes.size() > oldBytes.size() &&
        !WriteAllAt(fd.Get(), newBytes.substr(oldBytes.size()), oldBytes.size())) {
        Restore(fd.Get(), oldBytes, oldBytes.size());
        return false;
    }
    const bool rewritten =
        WriteAllAt(fd.Get(), newBytes.substr(unchanged, sharedLength - unchanged), unchanged) &&
        (newBytes.size() >= oldBytes.size() ||
         ftruncate(fd.Get(), static_cast<off_t>(newBytes.size())) == 0) &&
        fsync(fd.Get()) == 0;
    if (!rewritten) {
        Restore(fd.Get(), oldBytes, unchanged);
        return false;
    }
    return fd.Close();
}

} // namespace

LoadedFile LoadFile(const std::string& path, std::size_t sizeLimit) {
    LoadedFile file;
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) {
        file.state = errno == ENOENT ? FileState::missing : FileState::unusable;
        return file;
    }
    if (fstat(fd.Get(), &file.info) != 0 || !S_ISREG(file.info.st_mode) ||
        file.info.st_size > static_cast<off_t>(sizeLimit)) {
        return file;
    }
    // One allocation for the size the file has now; one that grows meanwhile still reads whole.
    file.bytes.reserve(static_cast<std::size_t>(file.info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = read(fd.Get(), chunk, sizeof chunk);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return file;
        }
        file.bytes.append(chunk, static_cast<std::size_t>(count));
        if (file.bytes.size() > sizeLimit) {
            file.bytes.clear();
            return file;
        }
    }
    file.state = FileState::loaded;
    return file;
}

bool CanSaveFile(const std::string& path, const LoadedFile& old) {
    if (old.state == FileState::loaded) {
        // Where it can be opened for writing, a rewrite in place at least goes through.
        return FileDescriptor(
                   open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK))
            .IsOpen();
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

bool IsWritable(const std::string& path, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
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
    return (old.info.st_nlink <= 1 && ReplaceFile(path, bytes, &old.info)) ||
           RewriteInPlace(path, old.bytes, bytes, old.info);
}
