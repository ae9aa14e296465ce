/*
 * Builds GIF streams in memory, byte by byte: Head lays down the signature, logical screen
 * descriptor and optional global table, and each later call appends one block in call order until
 * Trailer ends the stream. Colour tables pass through TableExponent and Table, which pad them to a
 * power of two. Pixel indices pass through EncodeImageData, which writes real LZW data with fixed
 * nine-bit codes. Every block method returns the builder so calls chain, and nothing checks block
 * order, so tests can build truncated or unusual streams as well as valid ones.
 */
#include "tests/picture/gifbuilder.h"

#include <algorithm>
#include <cstring>

// Finds the smallest n, capped at 7, with 2 << n >= count: counts 0 to 2 give 0, 3 and 4 give 1,
// and 5 gives 2 (eight entries).
UINT TableExponent(std::size_t count) {
    UINT exponent = 0;
    while ((std::size_t{2} << exponent) < count && exponent < 7) {
        ++exponent;
    }
    return exponent;
}

Bytes EncodeImageData(const std::vector<BYTE>& indices) {
    // Code size 8 for any palette: 9-bit codes, clear 256, end 257. A clear code every 250
    // literals keeps the table from reaching 512 entries, so the code size never grows.
    constexpr int clearCode = 256;
    constexpr int endCode = 257;
    constexpr int literalsPerClear = 250;
    Bytes packed;
    std::uint32_t bits = 0;
    int bitCount = 0;
    // Codes are packed least significant bit first, nine bits each, and whole bytes are flushed at
    // once, so at most 7 + 9 bits ever wait in `bits`.
    const auto emit = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // A clear code comes before the first literal and before every 250th after it: 600 indices
        // get clears at 0, 250 and 500. With no indices, only the end code is written.
        if (i % literalsPerClear == 0) {
            emit(clearCode);
        }
        emit(indices[i]);
    }
    emit(endCode);
    // The last partial byte keeps its remaining high bits zero.
    if (bitCount > 0) {
        packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    }
    // The minimum code size byte 8 comes first, then sub-blocks of at most 255 bytes, each with
    // its length in front: 300 packed bytes become blocks of 255 and 45, then the zero terminator.
    Bytes data{8};
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t count = std::min<std::size_t>(255, packed.size() - at);
        data.push_back(static_cast<std::uint8_t>(count));
        data.insert(data.end(), packed.begin() + at, packed.begin() + at + count);
    }
    data.push_back(0);
    return data;
}

// Little-endian 16-bit field; bits above 16 are dropped.
void GifBuilder::Word(int value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void GifBuilder::Table(const std::vector<Rgb>& table) {
    // Writes 2 << exponent entries and pads with black: three colours become four entries, the
    // last one (0, 0, 0).
    const std::size_t entries = std::size_t{2} << TableExponent(table.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const Rgb color = i < table.size() ? table[i] : Rgb{0, 0, 0};
        m_bytes.insert(m_bytes.end(), {color.r, color.g, color.b});
    }
}

GifBuilder& GifBuilder::Head(int width, int height, const std::vector<Rgb>& table,
                             BYTE backgroundIndex, const char* signature) {
    // The whole signature string is copied, up to strlen, with no length check.
    m_bytes.insert(m_bytes.end(), signature, signature + std::strlen(signature));
    Word(width);
    Word(height);
    // 0xF0 sets the global-table flag and colour resolution; the low bits carry the table size
    // exponent. 0x70 keeps the resolution but clears the flag. The aspect byte is always 0.
    const BYTE packed =
        table.empty() ? 0x70 : static_cast<BYTE>(0xF0 | TableExponent(table.size()));
    m_bytes.insert(m_bytes.end(), {packed, backgroundIndex, 0});
    if (!table.empty()) {
        Table(table);
    }
    return *this;
}

GifBuilder& GifBuilder::GraphicControl(UINT disposal, UINT delay, int transparentIndex) {
    // Disposal goes in bits 2 to 4 and the transparency flag in bit 0: GraphicControl(3, 25, 1)
    // packs to 0x0D.
    const BYTE packed = static_cast<BYTE>(((disposal & 7) << 2) | (transparentIndex >= 0 ? 1 : 0));
    m_bytes.insert(m_bytes.end(), {0x21, 0xF9, 0x04, packed});
    Word(static_cast<int>(delay));
    m_bytes.insert(m_bytes.end(),
                   {static_cast<std::uint8_t>(transparentIndex >= 0 ? transparentIndex : 0), 0});
    return *this;
}

GifBuilder& GifBuilder::Comment(const std::string& text) {
    m_bytes.insert(m_bytes.end(), {0x21, 0xFE});
    // An empty comment is just the introducer followed by the terminator.
    if (!text.empty()) {
        m_bytes.push_back(static_cast<std::uint8_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    m_bytes.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::Looping() {
    const char* identifier = "NETSCAPE2.0";
    m_bytes.insert(m_bytes.end(), {0x21, 0xFF, 0x0B});
    // The 11-byte identifier is followed by a three-byte sub-block: 0x01, then a loop-count word
    // of 0, then the terminator.
    m_bytes.insert(m_bytes.end(), identifier, identifier + 11);
    m_bytes.insert(m_bytes.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    return *this;
}

GifBuilder& GifBuilder::PlainText(const std::string& text) {
    m_bytes.insert(m_bytes.end(), {0x21, 0x01, 0x0C});
    // The twelve header bytes of the plain-text block are all zero, so it carries no grid or
    // position.
    m_bytes.insert(m_bytes.end(), 12, 0);
    m_bytes.push_back(static_cast<std::uint8_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    m_bytes.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::Image(int left, int top, int width, int height,
                              const std::vector<BYTE>& indices, const std::vector<Rgb>& local,
                              bool interlaced) {
    m_bytes.push_back(0x2C);
    Word(left);
    Word(top);
    Word(width);
    Word(height);
    // 0x40 marks the image as interlaced; 0x80 marks a local table, with the size exponent in the
    // low bits.
    BYTE packed = interlaced ? 0x40 : 0;
    if (!local.empty()) {
        packed |= static_cast<BYTE>(0x80 | TableExponent(local.size()));
    }
    m_bytes.push_back(packed);
    if (!local.empty()) {
        Table(local);
    }
    std::vector<BYTE> stored = indices;
    if (interlaced) {
        // Rows go in pass order: every 8th from 0, every 8th from 4, every 4th from 2, every
        // 2nd from 1.
        stored.clear();
        // For height 10 the rows are stored as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int row = start; row < height; row += step) {
                stored.insert(stored.end(), indices.begin() + row * width,
                              indices.begin() + (row + 1) * width);
            }
        }
    }
    const Bytes data = EncodeImageData(stored);
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return *this;
}

GifBuilder& GifBuilder::SolidImage(int left, int top, int width, int height, BYTE index,
                                   const std::vector<Rgb>& local) {
    return Image(left, top, width, height,
                 std::vector<BYTE>(static_cast<std::size_t>(width) * height, index), local);
}

GifBuilder& GifBuilder::Raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

GifBuilder& GifBuilder::Trailer() {
    m_bytes.push_back(0x3B);
    return *this;
}
