// GIF streams built block by block in the tests, so each fixture shows its fields. Images are
// encoded for real (LZW with a clear code before the table would grow), so any decoder reads
// them.
#pragma once

#include "framework/base/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    BYTE r;
    BYTE g;
    BYTE b;
};

class GifBuilder {
public:
    // "GIF89a" (or another six-byte signature and version), the logical screen descriptor with
    // a global table of `table` when it is not empty (padded to a power of two, at least 2).
    GifBuilder& Head(int width, int height, const std::vector<Rgb>& table = {},
                     BYTE backgroundIndex = 0, const char* signature = "GIF89a");
    // A graphic control extension.
    GifBuilder& GraphicControl(UINT disposal, UINT delay, int transparentIndex = -1);
    GifBuilder& Comment(const std::string& text);
    // A NETSCAPE2.0 looping block.
    GifBuilder& Looping();
    // A plain-text extension with one data sub-block of text.
    GifBuilder& PlainText(const std::string& text);
    // An image of width x height indices (row by row), with a local table when `local` is not
    // empty.
    GifBuilder& Image(int left, int top, int width, int height, const std::vector<BYTE>& indices,
                      const std::vector<Rgb>& local = {}, bool interlaced = false);
    // An image of one index everywhere.
    GifBuilder& SolidImage(int left, int top, int width, int height, BYTE index,
                           const std::vector<Rgb>& local = {});
    GifBuilder& Raw(const Bytes& bytes);
    GifBuilder& Trailer();

    const Bytes& bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    void Table(const std::vector<Rgb>& table);
    void Word(int value);

    Bytes m_bytes;
};

// The exponent of the smallest table of 2^(n+1) entries that holds `count` colours.
UINT TableExponent(std::size_t count);
// The LZW data of an image: minimum code size byte, sub-blocks, terminator.
Bytes EncodeImageData(const std::vector<BYTE>& indices);
