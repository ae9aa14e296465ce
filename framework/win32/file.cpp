#include "framework/files/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace platform {

int OpenForReading(const char* path, bool denyWrite, int& error) {
    // Binary: the C run-time's text mode would turn CR LF into LF and end the file at the first
    // 0x1A, and a picture read that way is corrupt.
    int descriptor = -1;
    const errno_t failure =
        _wsopen_s(&descriptor, WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT,
                  denyWrite ? _SH_DENYWR : _SH_DENYNO, _S_IREAD);
    if (failure != 0) {
        error = failure;
        return -1;
    }
    return descriptor;
}

long ReadSome(int descriptor, void* buffer, unsigned count, int& error) {
    // The run-time reads at most INT_MAX bytes at a time.
    constexpr unsigned mostAtOnce = 0x4000'0000;
    const int got = _read(descriptor, buffer, count < mostAtOnce ? count : mostAtOnce);
    error = got < 0 ? errno : 0;
    return got;
}

std::uint64_t LengthOf(int descriptor) {
    const __int64 length = _filelengthi64(descriptor);
    return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

std::optional<FileVersion> VersionOf(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    const auto joined = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    // File times count hundreds of nanoseconds.
    const std::uint64_t written = joined(information.ftLastWriteTime.dwHighDateTime,
                                         information.ftLastWriteTime.dwLowDateTime);
    return FileVersion{joined(information.nFileSizeHigh, information.nFileSizeLow),
                       static_cast<std::int64_t>(written * 100), information.dwVolumeSerialNumber,
                       joined(information.nFileIndexHigh, information.nFileIndexLow)};
}

void CloseDescriptor(int descriptor) {
    _close(descriptor);
}

} // namespace platform
