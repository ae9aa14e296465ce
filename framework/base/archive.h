// CArchive: the framework's serialisation archive over a byte stream. Numbers are stored as
// 32-bit little-endian values whatever the machine's byte order.
#pragma once

#include "framework/base/wintypes.h"

#include <exception>
#include <iosfwd>

// What an archive throws when it cannot do what it was asked.
class CArchiveException : public std::exception {
public:
    enum Cause {
        generic = 1,   // the stream failed for a reason of its own
        readOnly = 2,  // a store into an archive opened for loading
        endOfFile = 3, // a load past the end of the stream
        writeOnly = 4, // a load from an archive opened for storing
    };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    const char* what() const noexcept override;

    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The archive reads or writes `stream` from its current position; it does not own it.
    CArchive(std::iostream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    CArchive& operator<<(LONG value);
    CArchive& operator<<(DWORD value);
    CArchive& operator>>(LONG& value);
    CArchive& operator>>(DWORD& value);

private:
    void WriteDword(DWORD value);
    DWORD ReadDword();

    std::iostream& m_stream;
    Mode m_mode;
};
