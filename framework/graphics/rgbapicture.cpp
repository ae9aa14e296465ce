/*
 * Keeps a picture as four bytes a pixel. Render blends each shown source pixel over the target
 * pixel its mapping names, weighted by the picture's alpha.
 */
#include "framework/graphics/rgbapicture.h"

#include "framework/graphics/pictureraster.h"

#include <cstdint>
#include <memory>
#include <new>

namespace {

class RgbaPicture final : public RasterPicture {
public:
    RgbaPicture(int width, int height, std::unique_ptr<std::uint8_t[]> rgba)
        : RasterPicture(width, height), m_rgba(std::move(rgba)) {}

    HRESULT Render(Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                   OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                   const RECT*) override {
        RasterMapping mapping;
        if (!MapRaster(target, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, m_width, m_height,
                       mapping)) {
            // A positive target size means the area only missed the target or the source area was
            // empty, which counts as drawn; a size that is not positive fails.
            return cx > 0 && cy > 0 ? S_OK : E_FAIL;
        }
        PaintMapped(target, mapping, [&](std::uint32_t& pixel, int sourceRow, int sourceColumn) {
            pixel = Blend(pixel,
                          m_rgba.get() +
                              (static_cast<std::size_t>(sourceRow) * m_width + sourceColumn) * 4);
        });
        return S_OK;
    }

private:
    static std::uint32_t Blend(std::uint32_t under, const std::uint8_t* rgba) {
        const std::uint32_t alpha = rgba[3];
        // Opaque and clear pixels, most of any picture's, need no arithmetic.
        if (alpha == 255) {
            // The result keeps only 0x00RRGGBB; the target's top byte is dropped, here and for
            // clear pixels.
            return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
        }
        if (alpha == 0) {
            return under & 0xFFFFFF;
        }
        const auto channel = [&](std::uint32_t over, int shift) {
            const std::uint32_t below = (under >> shift) & 0xFF;
            // Rounds to nearest: red 255 over 0 at alpha 128 gives (32640 + 127) / 255 = 128.
            return ((over * alpha + below * (255 - alpha) + 127) / 255) << shift;
        };
        return channel(rgba[0], 16) | channel(rgba[1], 8) | channel(rgba[2], 0);
    }

    std::unique_ptr<std::uint8_t[]> m_rgba;
};

} // namespace

std::size_t RgbaPictureBytes(std::size_t pixels) {
    // Counts two blocks, the object and its pixel buffer, each charged its allocator overhead.
    return sizeof(RgbaPicture) + AllocationOverhead() + pixels * 4 + AllocationOverhead();
}

IPicture* MakePicture(platform::RgbaPixels&& pixels) {
    return new (std::nothrow) RgbaPicture(pixels.width, pixels.height, std::move(pixels.rgba));
}
