// Decimal numbers as the time types' texts print them: without printf, whose parsing of its own
// format costs more than the number itself.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace hightime {

// The decimal text of `value`, zero-padded to `width` characters with a minus sign counted in
// them, as printf's "%0*lld" writes it. A width above 20 counts as 20.
class DecimalText {
public:
    DecimalText(long long value, int width) {
        // The magnitude as unsigned, so that the most negative value has one too.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        // Written from the end backwards: the digits, the padding, the sign.
        do {
            m_chars[--m_start] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        const std::size_t signLength = value < 0 ? 1 : 0;
        const auto paddedWidth = static_cast<std::size_t>(std::clamp(width, 0, maxWidth));
        while (m_chars.size() - m_start + signLength < paddedWidth) {
            m_chars[--m_start] = '0';
        }
        if (value < 0) {
            m_chars[--m_start] = '-';
        }
    }

    std::string_view View() const { return {m_chars.data() + m_start, m_chars.size() - m_start}; }

private:
    static constexpr int maxWidth = 20;
    // A sign and the 20 digits of a 64-bit magnitude, or the padded width; only the end from
    // m_start on is written.
    std::array<char, 21> m_chars;
    std::size_t m_start = m_chars.size();
};

} // namespace hightime
