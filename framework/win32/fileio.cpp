#include "framework/files/backend.h"

#include "framework/win32/widetext.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <windows.h>

// Here a rewrite always goes through a second file beside the one it replaces: the record that
// makes a rewrite in place safe against a crash is kept only on POSIX systems, and an unsafe
// rewrite is not started.

namespace platform {

struct OpenedFile {
    HANDLE handle;
};

} // namespace platform

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::uint64_t Join(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

} // namespace

namespace platform {

// No rewrite in place here, so no rewrite is ever left to finish: the lock is not needed.
OpenedFile* OpenRegularFile(const std::string& path, const FileLock*, NotOpened& why) {
    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, shareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        why = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NotOpened::missing
                                                                             : NotOpened::unusable;
        return nullptr;
    }
    why = NotOpened::unusable;
    // Only files on a disk: a pipe or a device could block or never end.
    BY_HANDLE_FILE_INFORMATION status{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &status) ||
        (status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    return new OpenedFile{handle};
}

// The new file takes the rights its folder hands down; ReplaceFile then gives a replacement the
// old file's security.
OpenedFile* CreateNewFile(const std::string& path, bool, bool& nameTaken) {
    // CREATE_NEW never opens what is already there.
    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        nameTaken = GetLastError() == ERROR_FILE_EXISTS;
        return nullptr;
    }
    return new OpenedFile{handle};
}

std::optional<FileStatus> StatusOf(OpenedFile& file) {
    BY_HANDLE_FILE_INFORMATION status{};
    if (!GetFileInformationByHandle(file.handle, &status)) {
        return std::nullopt;
    }
    // ReplaceFile takes over what the old file had: nothing of it is kept here.
    FileStatus result;
    result.size = Join(status.nFileSizeHigh, status.nFileSizeLow);
    result.links = status.nNumberOfLinks;
    result.readOnly = (status.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return result;
}

std::optional<std::size_t> ReadFrom(OpenedFile& file, char* buffer, std::size_t count) {
    const DWORD ask = count < 0x4000'0000 ? static_cast<DWORD>(count) : 0x4000'0000;
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, ask, &got, nullptr)) {
        return std::nullopt;
    }
    return got;
}

bool WriteAll(OpenedFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD ask =
            bytes.size() < 0x4000'0000 ? static_cast<DWORD>(bytes.size()) : 0x4000'0000;
        DWORD written = 0;
        if (!WriteFile(file.handle, bytes.data(), ask, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool FlushToDisk(OpenedFile& file) {
    return FlushFileBuffers(file.handle);
}

bool CloseFile(OpenedFile* file) {
    const bool closed = CloseHandle(file->handle);
    delete file;
    return closed;
}

// ReplaceFile hands the new file what the old one had as it puts it in place.
bool TakeOverOwnership(OpenedFile&, const FileStatus&) {
    return true;
}

// ReplaceFile keeps what the old file had (its attributes, its security); where the volume
// cannot do that, a plain replacing move still keeps the change whole.
bool PutInPlace(const std::string& temporaryPath, const std::string& path, bool replacing) {
    const std::wstring from = WideFromUtf8(temporaryPath);
    const std::wstring to = WideFromUtf8(path);
    return (replacing && ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
           MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0));
}

void RemoveFile(const std::string& path) {
    DeleteFileW(WideFromUtf8(path).c_str());
}

std::vector<std::string> NamesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WideFromUtf8(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Utf8FromWide(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool IsProcessRunning(std::uint64_t number) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(number));
    if (process == nullptr) {
        // No such process; any other refusal (one of another user's) tells that it runs.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    const bool running = !GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// Checked and removed through one handle, opened on a link itself rather than what it leads to.
// Files in the user's own folders are the user's: no owner is compared here.
void RemoveAbandonedFile(const std::string& path, std::int64_t unchangedFor) {
    const HANDLE handle =
        CreateFileW(WideFromUtf8(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, shareAll, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION status{};
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    constexpr std::uint64_t ticksPerSecond = 10'000'000;
    if (GetFileInformationByHandle(handle, &status) &&
        (status.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
            0 &&
        Join(now.dwHighDateTime, now.dwLowDateTime) >=
            Join(status.ftLastWriteTime.dwHighDateTime, status.ftLastWriteTime.dwLowDateTime) +
                static_cast<std::uint64_t>(unchangedFor) * ticksPerSecond) {
        FILE_DISPOSITION_INFO disposition{TRUE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(handle);
}

std::uint64_t CurrentProcessNumber() {
    return GetCurrentProcessId();
}

void ForgetFailure() {
    SetLastError(ERROR_SUCCESS);
}

FileFailure LastFailure() {
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileFailure::noSpace;
    case ERROR_FILE_TOO_LARGE:
        return FileFailure::tooLarge;
    default:
        return FileFailure::other;
    }
}

// The read-only attribute is all there is to ask beforehand.
bool MayWrite(const std::string&) {
    return true;
}

// A folder's read-only attribute means something else here (a folder the shell customises).
bool MayAddFileBeside(const std::string&) {
    return true;
}

bool CanOpenToWrite(const std::string& path) {
    const HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, shareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

std::optional<std::string> ResolveLinks(std::string path) {
    // The system follows symbolic links itself when it opens a path, and ReplaceFile replaces
    // the file behind one.
    return path;
}

// The system opened the name itself, links and all.
bool NameLeadsTo(const std::string&, const FileStatus&) {
    return true;
}

std::optional<std::uint64_t> SizeOfRegularFile(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA status{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &status) ||
        (status.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    return Join(status.nFileSizeHigh, status.nFileSizeLow);
}

bool RewritesInPlace() {
    return false;
}

bool CanRewriteInPlace() {
    return false;
}

bool RewriteInPlace(const std::string&, std::string_view, std::string_view, const FileStatus&) {
    return false;
}

} // namespace platform
