/*
 * Maps a render's target area onto a picture's pixels, and keeps the reference count and HIMETRIC
 * extent shared by every picture kind. MapRaster clips the target area to the surface, then works
 * out once per target column and once per target row which source pixel it shows, so a picture's
 * Render only looks pixels up through PaintMapped.
 */
#include "framework/graphics/pictureraster.h"

#include "framework/base/muldiv.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rounds towards minus infinity, where C++ division truncates towards zero: -7 / 2 gives -4, not
// -3. With truncation, a centre half a pixel before the picture would land on index 0 instead of
// -1.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

// The source index shown at target offset `step` of `count`: the centre of that target pixel,
// taken back through the source span (start, extent) in HIMETRIC, then into pixels. Sizes stay
// below 2^17 and HIMETRIC values below 2^22, so the products fit in 64 bits.
int SourceIndex(std::int64_t step, std::int64_t count, std::int64_t start, std::int64_t extent,
                std::int64_t himetricSize, std::int64_t pixels) {
    // This is twice the centre's HIMETRIC position times count, so no division happens before the
    // last one. With width 96 (2540 HIMETRIC), cx 96, start 0 and extent 2540, step 95 gives 191 *
    // 2540, and the index is floor(191 / 2) = 95.
    const std::int64_t centre = start * 2 * count + (2 * step + 1) * extent;
    const std::int64_t index = FloorDivide(centre * pixels, 2 * count * himetricSize);
    return index >= 0 && index < pixels ? static_cast<int>(index) : -1;
}

} // namespace

LONG PixelsToHimetric(LONG pixels) {
    return MulDiv(pixels, himetricPerInch, pictureDotsPerInch);
}

bool MapRaster(const Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
               OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
               int width, int height, RasterMapping& mapping) {
    const std::int64_t himetricWidth = PixelsToHimetric(width);
    const std::int64_t himetricHeight = PixelsToHimetric(height);
    // cxSrc and cySrc may be negative, which mirrors the picture; only zero is refused.
    if (cx <= 0 || cy <= 0 || cxSrc == 0 || cySrc == 0 || himetricWidth <= 0 ||
        himetricHeight <= 0) {
        return false;
    }
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + cx, target.Width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + cy, target.Height());
    if (left >= right || top >= bottom) {
        return false;
    }
    mapping.targetLeft = static_cast<int>(left);
    mapping.targetTop = static_cast<int>(top);
    mapping.sourceColumns.resize(static_cast<std::size_t>(right - left));
    for (std::int64_t column = left; column < right; ++column) {
        // Offsets are taken from x, not from the clipped left, so clipping never shifts which
        // source pixel a column shows.
        mapping.sourceColumns[column - left] =
            SourceIndex(column - x, cx, xSrc, cxSrc, himetricWidth, width);
    }
    // Rows: HIMETRIC counts upwards from the bottom, pixels downwards from the top.
    mapping.sourceRows.resize(static_cast<std::size_t>(bottom - top));
    for (std::int64_t row = top; row < bottom; ++row) {
        // The source span is turned into pixel direction: the upright whole picture (ySrc =
        // height, cySrc = -height) becomes start 0 and extent height.
        mapping.sourceRows[row - top] = SourceIndex(row - y, cy, himetricHeight - ySrc,
                                                    -std::int64_t{cySrc}, himetricHeight, height);
    }
    return true;
}

ULONG RasterPicture::AddRef() {
    return ++m_references;
}

// The count is atomic, so whichever holder's release takes it to zero deletes the picture, on any
// thread; nothing may touch the object after that.
ULONG RasterPicture::Release() {
    const ULONG left = --m_references;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT RasterPicture::get_Width(OLE_XSIZE_HIMETRIC* width) {
    if (width == nullptr) {
        return E_POINTER;
    }
    *width = PixelsToHimetric(m_width);
    return S_OK;
}

HRESULT RasterPicture::get_Height(OLE_YSIZE_HIMETRIC* height) {
    if (height == nullptr) {
        return E_POINTER;
    }
    *height = PixelsToHimetric(m_height);
    return S_OK;
}
