// The lock our writers of one file take (see files/backend.h): flock(2) on the file's folder and
// on the file itself. The folder does not change when a replacement takes the file's name, and
// it covers a file that is not there yet; it opens for reading even where it takes no new file
// (a rewrite in place then). The file itself covers its other names, which may lie in other
// folders (a hard link is rewritten in place). Each is taken from a descriptor of its own, so
// that a second holder in this same process is turned away too, and the system lets it go when
// its holder dies.
#include "framework/files/backend.h"

#include "framework/posix/fileprimitives.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

struct FileLock {
    FileDescriptor folder;
    FileDescriptor file;
};

} // namespace platform

namespace {

enum class Locked { held, busy, impossible };

Locked LockWithoutWaiting(const FileDescriptor& fd) {
    if (!fd.IsOpen()) {
        return Locked::impossible;
    }
    while (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Locked::busy;
        }
        if (errno != EINTR) {
            return Locked::impossible;
        }
    }
    return Locked::held;
}

} // namespace

namespace platform {

FileLock* TryLockFile(const std::string& path) {
    FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    switch (LockWithoutWaiting(folder)) {
    case Locked::busy:
        return nullptr;
    case Locked::impossible:
        folder.Close();
        break;
    case Locked::held:
        break;
    }
    // A pipe or device under the name is opened without waiting, and not locked: nothing of ours
    // writes it.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat locked {};
    if (!file.IsOpen() || fstat(file.Get(), &locked) != 0 || !S_ISREG(locked.st_mode)) {
        file.Close();
        return new FileLock{std::move(folder), std::move(file)};
    }
    switch (LockWithoutWaiting(file)) {
    case Locked::busy:
        return nullptr;
    case Locked::impossible:
        file.Close();
        return new FileLock{std::move(folder), std::move(file)};
    case Locked::held:
        break;
    }
    // The name went to another file while we waited (a writer that holds no lock of ours put a
    // new one in its place): that one is the file to lock.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0 || named.st_dev != locked.st_dev ||
        named.st_ino != locked.st_ino) {
        return nullptr;
    }
    return new FileLock{std::move(folder), std::move(file)};
}

void UnlockFile(FileLock* lock) {
    delete lock;
}

} // namespace platform
