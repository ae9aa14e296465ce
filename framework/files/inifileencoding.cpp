/*
 * Converts an initialization file's bytes to the 8-bit text the program works on, and back.
 * DecodeIniFile picks the encoding from the leading byte-order mark and strips it. For UTF-16 it
 * turns whole code units into UTF-8 and keeps any odd trailing byte aside. EncodeIniFile reverses
 * each step and gives nothing when the text cannot become UTF-16. UnitAt reads and AppendUnit
 * writes a code unit's two bytes in the order the endianness flag picks.
 */
#include "framework/files/inifileencoding.h"

#include "framework/base/utf16.h"

#include <cstdint>

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";

bool IsLeadSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsTrailSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Picks one to four bytes by the code point's range. A lone surrogate (0xD800 to 0xDFFF) takes the
// three-byte branch. Example: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The caller keeps at + 1 within bytes. Little-endian puts the low byte first, so bytes 0x41 0x00
// read as 0x0041.
std::uint32_t UnitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
}

void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// Code units to UTF-8; a pair of surrogates is one character, a lone one keeps its own value.
std::string Utf16ToUtf8(std::string_view units, bool bigEndian) {
    std::string text;
    text.reserve(units.size() * 3 / 2);
    for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
        const std::uint32_t unit = UnitAt(units, at, bigEndian);
        // A pair is joined only when a whole unit follows the lead unit. Example: 0xD83D then
        // 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (IsLeadSurrogate(unit) && at + 3 < units.size()) {
            const std::uint32_t next = UnitAt(units, at + 2, bigEndian);
            if (IsTrailSurrogate(next)) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                // Skips the trail unit here; the loop's own step passes the lead unit.
                at += 2;
                continue;
            }
        }
        AppendUtf8(text, unit);
    }
    return text;
}

std::optional<std::string> Utf8ToUtf16(std::string_view text, bool bigEndian) {
    const std::optional<std::u16string> units = Utf16FromUtf8(text);
    // Nothing from Utf16FromUtf8 makes the whole encoding fail, so no partial file is produced.
    if (!units) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(units->size() * 2);
    for (const char16_t unit : *units) {
        AppendUnit(bytes, unit, bigEndian);
    }
    return bytes;
}

} // namespace

IniFileText DecodeIniFile(std::string_view bytes) {
    // The UTF-8 mark is tested first. Its first byte differs from both UTF-16 marks, so the order
    // cannot mistake one for another.
    if (bytes.starts_with(utf8Mark)) {
        return {IniFileEncoding::utf8WithMark, std::string(bytes.substr(utf8Mark.size())), {}};
    }
    const bool littleEndian = bytes.starts_with(utf16LittleEndianMark);
    if (!littleEndian && !bytes.starts_with(utf16BigEndianMark)) {
        return {IniFileEncoding::eightBit, std::string(bytes), {}};
    }
    const std::string_view units = bytes.substr(2);
    // Rounds down to whole units: seven bytes after the mark give three units, and the seventh
    // byte becomes oddByte.
    const std::size_t wholeUnits = units.size() / 2 * 2;
    return {littleEndian ? IniFileEncoding::utf16LittleEndian : IniFileEncoding::utf16BigEndian,
            Utf16ToUtf8(units.substr(0, wholeUnits), !littleEndian),
            std::string(units.substr(wholeUnits))};
}

std::optional<std::string> EncodeIniFile(const IniFileText& file) {
    switch (file.encoding) {
    case IniFileEncoding::eightBit:
        // Text from a file without a mark is its own bytes, so it goes back unchanged.
        return file.text;
    case IniFileEncoding::utf8WithMark:
        return std::string(utf8Mark) + file.text;
    case IniFileEncoding::utf16LittleEndian:
    case IniFileEncoding::utf16BigEndian:
        break;
    }
    const bool bigEndian = file.encoding == IniFileEncoding::utf16BigEndian;
    std::optional<std::string> units = Utf8ToUtf16(file.text, bigEndian);
    if (!units) {
        return std::nullopt;
    }
    // The odd byte goes last, where DecodeIniFile found it.
    return std::string(bigEndian ? utf16BigEndianMark : utf16LittleEndianMark) + *units +
           file.oddByte;
}
