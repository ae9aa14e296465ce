#include "framework/file.h"

#include "framework/win32/widetext.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

CFile::~CFile() {
    Close();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    Close();
    // Binary: the C run-time's text mode would turn CR LF into LF and end the file at the first
    // 0x1A, and a picture read that way is corrupt.
    const int sharing = (openFlags & shareDenyWrite) != 0 ? _SH_DENYWR : _SH_DENYNO;
    int descriptor = -1;
    const errno_t failure =
        fileName == nullptr ? ENOENT
                            : _wsopen_s(&descriptor, WideFromUtf8(fileName).c_str(),
                                        _O_RDONLY | _O_BINARY | _O_NOINHERIT, sharing, _S_IREAD);
    if (failure != 0) {
        if (error != nullptr) {
            error->m_lOsError = failure;
        }
        return FALSE;
    }
    m_descriptor = descriptor;
    return TRUE;
}

std::uint64_t CFile::GetLength() const {
    const __int64 length = m_descriptor < 0 ? -1 : _filelengthi64(m_descriptor);
    return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

UINT CFile::Read(void* buffer, UINT count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        // The run-time reads at most INT_MAX bytes at a time.
        const UINT ask = count - done < 0x4000'0000 ? count - done : 0x4000'0000;
        const int got = _read(m_descriptor, bytes + done, ask);
        if (got < 0) {
            throw new CFileException(errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Close() {
    if (m_descriptor >= 0) {
        _close(m_descriptor);
        m_descriptor = -1;
    }
}
