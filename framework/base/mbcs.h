// Multibyte-aware text operations. Text is UTF-8, where no byte of a multibyte character can be
// taken for an ASCII character (so a search for "/" or "," never hits inside one); only cutting
// needs care.
#pragma once

#include <cstddef>
#include <string_view>

// Whether `byte` continues a character begun by an earlier byte (10xxxxxx).
inline bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a character.
inline std::string_view CutWithoutSplitting(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t length = maxBytes;
    // A character has at most three continuation bytes after its first byte.
    for (int step = 0; step < 3 && length > 0 && IsContinuationByte(text[length]); ++step) {
        --length;
    }
    return text.substr(0, length);
}
