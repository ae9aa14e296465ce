#include "framework/files/backend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int OpenForReading(const char* path, bool denyWrite, int& error) {
    // Without blocking: opening a named pipe that no one writes would otherwise never return.
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        error = errno;
        return -1;
    }
    // Sharing modes are advice between cooperating programs here: a shared lock keeps out
    // writers that ask for an exclusive one.
    if (denyWrite && ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        error = errno;
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

long ReadSome(int descriptor, void* buffer, unsigned count, int& error) {
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, count);
        if (got >= 0 || errno != EINTR) {
            error = got < 0 ? errno : 0;
            return static_cast<long>(got);
        }
    }
}

std::uint64_t LengthOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::optional<FileVersion> VersionOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size < 0) {
        return std::nullopt;
    }
    return FileVersion{static_cast<std::uint64_t>(status.st_size),
                       std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
                       static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino)};
}

void CloseDescriptor(int descriptor) {
    ::close(descriptor);
}

} // namespace platform
