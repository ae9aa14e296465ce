// CFile: a file read through the operating system, and the exception its reads throw.
#pragma once

#include "framework/base/cstring.h"
#include "framework/base/platformtypes.h"
#include "framework/base/wintypes.h"

#include <cstdint>
#include <optional>

// Thrown by pointer, as the framework does; the catcher calls Delete.
class CFileException {
public:
    explicit CFileException(int error) : m_lOsError(error) {}
    void Delete() { delete this; }

    // The operating system's error number.
    int m_lOsError;
};

class CFile {
public:
    static constexpr UINT modeRead = 0x0000;
    // Others may read but not write while the file is open.
    static constexpr UINT shareDenyWrite = 0x0020;

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    // Opens `fileName` (relative names from the current directory); FALSE with the reason in
    // `error` when it cannot.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    std::uint64_t GetLength() const;
    // The open file's size, modification time and identity; nothing when none is open or the
    // system does not tell them.
    std::optional<platform::FileVersion> GetVersion() const;
    // Reads up to `count` bytes; returns how many were read (fewer only at the end of the file).
    // Throws a CFileException* when the system reports an error.
    UINT Read(void* buffer, UINT count);
    void Close();

private:
    int m_descriptor = -1;
};
