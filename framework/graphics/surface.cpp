/*
 * Keeps a surface as width x height 32-bit pixels, top row first, and clips block copies against
 * both target and source. ClipBlock clips each axis on its own and serves copies within and
 * between surfaces. Each drawing call here ignores what falls outside the surface, so a caller may
 * pass any coordinates.
 */
#include "framework/graphics/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// One axis of a clipped copy, in 64 bits so that no sum of ints can overflow.
struct Span {
    std::int64_t target;
    std::int64_t source;
    std::int64_t length;
};

// Example: target -3, length 10, target size 5, source 2, source size 20. The skip is 3, giving
// target 0, source 5, and length min(7, 5, 15) = 5.
Span ClipAxis(std::int64_t target, std::int64_t length, std::int64_t targetSize,
              std::int64_t source, std::int64_t sourceSize) {
    // Move the start forward past whatever lies before either area.
    const std::int64_t skip = std::max<std::int64_t>({0, -target, -source});
    target += skip;
    source += skip;
    length -= skip;
    length = std::min({length, targetSize - target, sourceSize - source});
    // A negative length, when the start lies past either end, becomes 0.
    return {target, source, std::max<std::int64_t>(length, 0)};
}

} // namespace

ClippedBlock ClipBlock(int x, int y, int width, int height, int targetWidth, int targetHeight,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    const Span horizontal = ClipAxis(x, width, targetWidth, sourceX, sourceWidth);
    const Span vertical = ClipAxis(y, height, targetHeight, sourceY, sourceHeight);
    // An empty axis makes the whole block zeros, so a caller may test width alone, as BlockCopy
    // does.
    if (horizontal.length == 0 || vertical.length == 0) {
        return {0, 0, 0, 0, 0, 0};
    }
    return {static_cast<int>(horizontal.target), static_cast<int>(vertical.target),
            static_cast<int>(horizontal.source), static_cast<int>(vertical.source),
            static_cast<int>(horizontal.length), static_cast<int>(vertical.length)};
}

Surface::Surface(int width, int height) {
    Create(width, height);
}

bool Surface::Create(int width, int height) {
    // Clearing first means a failed Create leaves an empty surface, not the old pixels.
    Clear();
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return false;
    }
    try {
        // The product is taken in size_t, and bad_alloc becomes false. Width and height are set
        // only after the pixels exist, so a surface with no pixels reports 0 x 0.
        m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void Surface::Clear() {
    m_pixels = {};
    m_width = 0;
    m_height = 0;
}

COLORREF Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        // A read outside the surface gives 0 rather than failing.
        return 0;
    }
    return ColorOf(m_pixels[static_cast<std::size_t>(y) * m_width + x]);
}

void Surface::SetPixel(int x, int y, COLORREF color) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = PixelOf(color);
    }
}

void Surface::FillRect(const RECT& rect, COLORREF color) {
    // Each edge is clamped to the surface in 64 bits, so a rectangle reaching past any edge fills
    // only the part inside; a top at or after the bottom leaves the loop unrun.
    const auto left = std::clamp<std::int64_t>(rect.left, 0, m_width);
    const auto right = std::clamp<std::int64_t>(rect.right, 0, m_width);
    const auto top = std::clamp<std::int64_t>(rect.top, 0, m_height);
    const auto bottom = std::clamp<std::int64_t>(rect.bottom, 0, m_height);
    // An inverted rectangle covers nothing; filling from left to a right before it would run
    // off the row.
    if (left >= right) {
        return;
    }
    const std::uint32_t pixel = PixelOf(color);
    for (std::int64_t row = top; row < bottom; ++row) {
        std::uint32_t* line = m_pixels.data() + row * m_width;
        std::fill(line + left, line + right, pixel);
    }
}

void Surface::BlockCopy(int x, int y, int width, int height, const Surface& source, int sourceX,
                        int sourceY) {
    const ClippedBlock block = ClipBlock(x, y, width, height, m_width, m_height, sourceX, sourceY,
                                         source.m_width, source.m_height);
    if (block.width == 0) {
        return;
    }
    // Uses memmove, not memcpy, because within one surface the source and target rows may overlap,
    // as when a block moves sideways along its own rows.
    const auto copyRow = [&](int row) {
        std::memmove(m_pixels.data() + static_cast<std::size_t>(block.y + row) * m_width + block.x,
                     source.m_pixels.data() +
                         static_cast<std::size_t>(block.sourceY + row) * source.m_width +
                         block.sourceX,
                     static_cast<std::size_t>(block.width) * sizeof(std::uint32_t));
    };
    // Within one surface, copy rows bottom-up when moving down so no row is read after it
    // was overwritten.
    if (&source == this && block.y > block.sourceY) {
        for (int row = block.height - 1; row >= 0; --row) {
            copyRow(row);
        }
    } else {
        for (int row = 0; row < block.height; ++row) {
            copyRow(row);
        }
    }
}
