/*
 * Converts UTF-8 to UTF-16 one character at a time, rejecting the whole text at its first byte
 * sequence UTF-8 does not allow; characters above U+FFFF become surrogate pairs.
 */
#include "framework/base/utf16.h"

#include <cstdint>

namespace {

// The character that starts at `at`, or nothing for a byte sequence UTF-8 does not allow.
// Surrogate code points are allowed: they stand for lone surrogates of the file.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // The caller keeps `at` below the text's size; `at` advances past each byte read, also on
    // failure.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuation = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte, or a byte from F8 up, cannot start a character.
        return std::nullopt;
    }
    for (int i = 0; i < continuation; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    // This rejects overlong forms, such as C0 80 decoding to 0, which is below 0x80, and sequences
    // above U+10FFFF, such as F4 90 80 80.
    if (codePoint < smallest || codePoint > 0x10FFFF) {
        return std::nullopt;
    }
    return codePoint;
}

} // namespace

std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<std::uint32_t> codePoint = NextCodePoint(text, at);
        if (!codePoint) {
            return std::nullopt;
        }
        if (*codePoint < 0x10000) {
            units += static_cast<char16_t>(*codePoint);
        } else {
            // U+1F600 minus 0x10000 is 0xF600: its high ten bits, 0x3D, give D83D and its low ten
            // bits, 0x200, give DE00.
            units += static_cast<char16_t>(0xD800 + ((*codePoint - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((*codePoint - 0x10000) & 0x3FF));
        }
    }
    return units;
}
