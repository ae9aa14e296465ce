#include "framework/files/fileio.h"

#include "framework/files/pathname.h"
#include "framework/win32/widetext.h"

#include <windows.h>

#include <atomic>
#include <utility>

// Here a rewrite always goes through a second file beside the one it replaces: the record that
// makes a rewrite in place safe against a crash is kept only on POSIX systems, and an unsafe
// rewrite is not started.

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    FileHandle(FileHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }

    HANDLE Get() const { return m_handle; }
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Whether the file was closed cleanly: a late write error shows up only here.
    bool Close() { return !IsOpen() || CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)); }

private:
    HANDLE m_handle;
};

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileInfo InfoOf(const BY_HANDLE_FILE_INFORMATION& status) {
    FileInfo info;
    info.volume = status.dwVolumeSerialNumber;
    info.fileIndex = (std::uint64_t{status.nFileIndexHigh} << 32) | status.nFileIndexLow;
    info.size = (std::uint64_t{status.nFileSizeHigh} << 32) | status.nFileSizeLow;
    info.links = status.nNumberOfLinks;
    info.readOnly = (status.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return info;
}

// A new file beside `path` under a name no one else uses; CREATE_NEW never opens what is
// already there.
FileHandle CreateTemporaryBeside(const std::string& path, std::wstring& temporaryPath) {
    static std::atomic<unsigned> serial{0};
    const std::size_t separator = LastPathSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = WideFromUtf8(path.substr(0, nameStart) + "." + path.substr(nameStart) +
                                     "." + std::to_string(GetCurrentProcessId()) + "-" +
                                     std::to_string(serial++) + ".tmp");
        FileHandle file(CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsOpen() || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return FileHandle(INVALID_HANDLE_VALUE);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD ask =
            bytes.size() < 0x4000'0000 ? static_cast<DWORD>(bytes.size()) : 0x4000'0000;
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), ask, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Puts `bytes` in place of the file at `path` all at once: readers see the old file or the new
// one, never a part. ReplaceFile keeps what the old file had (its attributes, its security);
// where the volume cannot do that, a plain replacing move still keeps the change whole.
bool Replace(const std::string& path, std::string_view bytes, bool exists) {
    std::wstring temporaryPath;
    FileHandle file = CreateTemporaryBeside(path, temporaryPath);
    if (!file.IsOpen()) {
        return false;
    }
    bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    written = file.Close() && written;
    const std::wstring target = WideFromUtf8(path);
    const bool replaced =
        written && ((exists && ReplaceFileW(target.c_str(), temporaryPath.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
                    MoveFileExW(temporaryPath.c_str(), target.c_str(),
                                MOVEFILE_WRITE_THROUGH | (exists ? MOVEFILE_REPLACE_EXISTING : 0)));
    if (!replaced) {
        DeleteFileW(temporaryPath.c_str());
    }
    return replaced;
}

} // namespace

LoadedFile LoadFile(const std::string& path, std::size_t sizeLimit) {
    LoadedFile file;
    FileHandle handle(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, shareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) {
        const DWORD error = GetLastError();
        file.state = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                         ? FileState::missing
                         : FileState::unusable;
        return file;
    }
    // Only files on a disk: a pipe or a device could block or never end.
    BY_HANDLE_FILE_INFORMATION status{};
    if (GetFileType(handle.Get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.Get(), &status) ||
        (status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return file;
    }
    file.info = InfoOf(status);
    if (file.info.size > sizeLimit) {
        return file;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.info.size));
    char chunk[64 * 1024];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(handle.Get(), chunk, sizeof chunk, &count, nullptr)) {
            return file;
        }
        if (count == 0) {
            break;
        }
        bytes.append(chunk, count);
        // It may grow while we read.
        if (bytes.size() > sizeLimit) {
            return file;
        }
    }
    file.bytes = std::move(bytes);
    file.state = FileState::loaded;
    return file;
}

std::optional<std::string> FollowLinks(std::string path) {
    // The system follows symbolic links itself when it opens a path, and ReplaceFile replaces
    // the file behind one.
    return path;
}

bool IsWritable(const std::string&, const FileInfo& info) {
    return !info.readOnly;
}

bool CanSaveFile(const std::string& path, const LoadedFile& old) {
    if (old.state == FileState::loaded &&
        !FileHandle(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, shareAll, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
             .IsOpen()) {
        return false;
    }
    if (old.state != FileState::loaded && old.state != FileState::missing) {
        return false;
    }
    // Every save goes through a second file beside this one.
    std::wstring probePath;
    if (!CreateTemporaryBeside(path, probePath).IsOpen()) {
        return false;
    }
    DeleteFileW(probePath.c_str());
    return true;
}

bool SaveFile(const std::string& path, const LoadedFile& old, std::string_view bytes) {
    if (old.state == FileState::missing) {
        return Replace(path, bytes, false);
    }
    if (old.state != FileState::loaded) {
        return false;
    }
    return bytes == old.bytes || Replace(path, bytes, true);
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA status{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &status) ||
        (status.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    return (std::uint64_t{status.nFileSizeHigh} << 32) | status.nFileSizeLow;
}
