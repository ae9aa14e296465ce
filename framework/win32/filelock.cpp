// The lock our writers of one file take (see files/backend.h): LockFileEx on the file itself, on
// a byte far past any end a settings file has, so that readers, who lock nothing, never meet it.
// A replacement (ReplaceFile) puts a new file under the name while the lock stays with the old
// one: a writer that was waiting checks that the name still leads to the file it locked. A file
// that is not there yet needs no lock: its first writer moves its file in without replacing,
// and a second one fails rather than replace the first's.
#include "framework/files/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>

namespace platform {

struct FileLock {
    HANDLE file = INVALID_HANDLE_VALUE;
};

} // namespace platform

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The locked byte: the last one a file could have, far beyond any settings file.
constexpr DWORD lockOffsetLow = 0xFFFF'FFFE;
constexpr DWORD lockOffsetHigh = 0x7FFF'FFFF;

HANDLE OpenToLock(const std::string& path) {
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool AreSameFile(HANDLE left, HANDLE right) {
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION other{};
    return GetFileInformationByHandle(left, &one) && GetFileInformationByHandle(right, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

} // namespace

namespace platform {

FileLock* TryLockFile(const std::string& path) {
    const HANDLE file = OpenToLock(path);
    // Only a file on a disk takes a lock: nothing of ours writes a pipe or a device.
    if (file == INVALID_HANDLE_VALUE) {
        return new FileLock{};
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return new FileLock{};
    }
    OVERLAPPED at{};
    at.Offset = lockOffsetLow;
    at.OffsetHigh = lockOffsetHigh;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        // Anything but a lock someone holds means the volume locks nothing.
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? nullptr
                                                                          : new FileLock{};
    }
    // The name went to another file while we waited: that one is the file to lock.
    const HANDLE named = OpenToLock(path);
    const bool same = named != INVALID_HANDLE_VALUE && AreSameFile(file, named);
    if (named != INVALID_HANDLE_VALUE) {
        CloseHandle(named);
    }
    if (!same) {
        CloseHandle(file);
        return nullptr;
    }
    return new FileLock{file};
}

// Closing the handle lets the lock go.
void UnlockFile(FileLock* lock) {
    if (lock->file != INVALID_HANDLE_VALUE) {
        CloseHandle(lock->file);
    }
    delete lock;
}

} // namespace platform
