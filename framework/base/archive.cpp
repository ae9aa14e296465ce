/*
 * Stores and loads CArchive's numbers as four little-endian bytes each; LONG and DWORD both go
 * through WriteDword and ReadDword, which check the archive's mode first and turn a stream failure
 * into a CArchiveException.
 */
#include "framework/base/archive.h"

#include <array>
#include <istream>
#include <ostream>

const char* CArchiveException::what() const noexcept {
    // generic, and any value outside the four causes, falls through to the general stream message.
    switch (m_cause) {
    case readOnly:
        return "archive: cannot store into an archive opened for loading";
    case endOfFile:
        return "archive: attempted to read past the end of the stream";
    case writeOnly:
        return "archive: cannot load from an archive opened for storing";
    case generic:
        break;
    }
    return "archive: the stream failed";
}

CArchive& CArchive::operator<<(LONG value) {
    WriteDword(static_cast<DWORD>(value));
    return *this;
}

CArchive& CArchive::operator<<(DWORD value) {
    WriteDword(value);
    return *this;
}

CArchive& CArchive::operator>>(LONG& value) {
    // The signed value round-trips through its bit pattern: -1 is stored as FF FF FF FF and read
    // back as -1.
    value = static_cast<LONG>(ReadDword());
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value) {
    value = ReadDword();
    return *this;
}

void CArchive::WriteDword(DWORD value) {
    if (!IsStoring()) {
        throw CArchiveException(CArchiveException::readOnly);
    }
    // Least significant byte first: 0x12345678 becomes 78 56 34 12.
    const std::array<char, 4> bytes{
        static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
        static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    if (!m_stream.write(bytes.data(), bytes.size())) {
        throw CArchiveException(CArchiveException::generic);
    }
}

DWORD CArchive::ReadDword() {
    if (!IsLoading()) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    std::array<unsigned char, 4> bytes{};
    m_stream.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // A short read counts as the end of the stream unless the stream reports a hard error; the
    // bytes it did read are consumed and not returned.
    if (m_stream.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw CArchiveException(m_stream.bad() ? CArchiveException::generic
                                               : CArchiveException::endOfFile);
    }
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
           (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}
