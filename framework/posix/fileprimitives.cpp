/*
 * Turns the system's single read and write calls into whole transfers that retry on EINTR and
 * short counts, so callers see one success or failure per transfer; FileDescriptor gives up its
 * number on Close, so its destructor after an explicit Close does nothing.
 */
#include "framework/posix/fileprimitives.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileDescriptor::Close() {
    const int fd = m_fd;
    // Marked closed before close() runs, so the destructor never closes the same number a second
    // time, whether this close failed or not.
    m_fd = -1;
    return fd < 0 || close(fd) == 0;
}

// Examples: "a/b/c" gives "a/b", "/etc" gives "/", and "name" without a slash gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReadWhole(int fd, std::size_t limit) {
    std::string bytes;
    // One allocation for the size the file has now; one that grows meanwhile still reads whole.
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
        // A file of exactly `limit` bytes still reads whole; the first chunk that takes it past
        // the limit fails.
        if (bytes.size() > limit) {
            return std::nullopt;
        }
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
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
        // pwrite leaves the file position alone, so the offset is moved by hand after each partial
        // write.
        offset += static_cast<std::size_t>(count);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        fsync(fd.Get());
    }
}
