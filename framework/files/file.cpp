/*
 * Reads a file through the backend's descriptor calls, holding at most one descriptor, with -1
 * meaning none is open; Open closes any earlier file first and the destructor closes the last.
 */
#include "framework/files/file.h"

#include "framework/files/backend.h"

#include <cerrno>

CFile::~CFile() {
    Close();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    Close();
    // No name names no file.
    int failure = ENOENT;
    const int descriptor =
        fileName == nullptr
            ? -1
            : platform::OpenForReading(fileName, (openFlags & shareDenyWrite) != 0, failure);
    // A null name skips the backend and reports ENOENT.
    if (descriptor < 0) {
        if (error != nullptr) {
            error->m_lOsError = failure;
        }
        return FALSE;
    }
    m_descriptor = descriptor;
    return TRUE;
}

std::uint64_t CFile::GetLength() const {
    return m_descriptor < 0 ? 0 : platform::LengthOf(m_descriptor);
}

std::optional<platform::FileVersion> CFile::GetVersion() const {
    return m_descriptor < 0 ? std::nullopt : platform::VersionOf(m_descriptor);
}

UINT CFile::Read(void* buffer, UINT count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    // One read may return fewer bytes than asked, so the loop reads again until `count` is reached
    // or a read returns zero.
    while (done < count) {
        int failure = 0;
        const long got = platform::ReadSome(m_descriptor, bytes + done, count - done, failure);
        if (got < 0) {
            throw new CFileException(failure);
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
        platform::CloseDescriptor(m_descriptor);
        // Reset so a later Close or the destructor does not close the descriptor twice.
        m_descriptor = -1;
    }
}
