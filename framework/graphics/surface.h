// Surface: an offscreen 32-bit pixel buffer, the layer's memory device context and bitmap.
// Pixels are 0x00RRGGBB in native byte order (the layout the toolkit paints from directly).
// Every operation clips against both surfaces, with arithmetic that cannot overflow, so any
// rectangle may be passed in.
#pragma once

#include "framework/base/wintypes.h"

#include <cstdint>
#include <vector>

class Surface {
public:
    // The largest side accepted: far above any screen, small enough that width * height * 4
    // stays well inside the address space.
    static constexpr int maxSide = 32'767;

    Surface() = default;
    // An empty surface when a side is not positive or larger than maxSide.
    Surface(int width, int height);

    // Replaces the pixels by a width x height area of black; false (and an empty surface) for a
    // side that is not positive or larger than maxSide, or when memory runs out.
    bool Create(int width, int height);
    void Clear();

    bool IsEmpty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bytes from one row to the next.
    int Stride() const { return m_width * 4; }
    const std::uint32_t* Pixels() const { return m_pixels.data(); }
    std::uint32_t* Pixels() { return m_pixels.data(); }

    // The pixel at (x, y) as a COLORREF; 0 outside the surface.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // Fills the part of `rect` (right and bottom exclusive) that lies on the surface.
    void FillRect(const RECT& rect, COLORREF color);

    // Copies the width x height block at (sourceX, sourceY) of `source` to (x, y) here, both
    // clipped to their surfaces. Copying a surface onto itself handles overlapping blocks.
    void BlockCopy(int x, int y, int width, int height, const Surface& source, int sourceX,
                   int sourceY);

    static constexpr std::uint32_t PixelOf(COLORREF color) {
        return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
    }
    static constexpr COLORREF ColorOf(std::uint32_t pixel) {
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
                   static_cast<BYTE>(pixel));
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// The part of the width x height block at (x, y) of a destination that a copy from (sourceX,
// sourceY) can touch, clipped to both areas; empty (width or height 0) when nothing overlaps.
// Shared by every block copy of the layer.
struct ClippedBlock {
    int x;
    int y;
    int sourceX;
    int sourceY;
    int width;
    int height;
};
ClippedBlock ClipBlock(int x, int y, int width, int height, int targetWidth, int targetHeight,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight);
