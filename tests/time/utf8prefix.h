// Cutting UTF-8 text between characters, as the C library's own decoder tells them apart.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace hightimetesting {

// The longest prefix of the UTF-8 `text` of at most `maxBytes` bytes that ends between two
// characters, the characters told apart by the C library's own UTF-8 decoder.
inline std::string LongestWholePrefix(const std::string& text, std::size_t maxBytes) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    EXPECT_NE(utf8, nullptr) << "the C library has no C.UTF-8 locale";
    if (utf8 == nullptr) {
        return {};
    }
    const locale_t previous = uselocale(utf8);
    std::mbstate_t state{};
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t remaining = text.size() - length;
        // 0 for a terminator, more than `remaining` for a broken or unfinished character.
        const std::size_t next = std::mbrlen(text.data() + length, remaining, &state);
        if (next == 0 || next > remaining || length + next > maxBytes) {
            break;
        }
        length += next;
    }
    uselocale(previous);
    freelocale(utf8);
    return text.substr(0, length);
}

} // namespace hightimetesting
