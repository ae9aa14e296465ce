#include "framework/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile() {
    Close();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    Close();
    // Without blocking: opening a named pipe that no one writes would otherwise never return.
    const int descriptor = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (error != nullptr) {
            error->m_lOsError = errno;
        }
        return FALSE;
    }
    // Sharing modes are advice between cooperating programs here: a shared lock keeps out
    // writers that ask for an exclusive one.
    if ((openFlags & shareDenyWrite) != 0 && ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        if (error != nullptr) {
            error->m_lOsError = errno;
        }
        ::close(descriptor);
        return FALSE;
    }
    m_descriptor = descriptor;
    return TRUE;
}

std::uint64_t CFile::GetLength() const {
    struct stat status {};
    if (m_descriptor < 0 || ::fstat(m_descriptor, &status) != 0 || status.st_size < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

UINT CFile::Read(void* buffer, UINT count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_descriptor, bytes + done, count - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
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
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}
