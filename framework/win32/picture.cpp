// Pictures through the platform's own loader, kept as plain pixels for rendering onto surfaces.
#include "framework/graphics/picture.h"

#include "framework/graphics/pictureraster.h"
#include "framework/win32/nativepicture.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

class DecodedRasterPicture : public RasterPicture {
public:
    explicit DecodedRasterPicture(native::DecodedPicture&& decoded)
        : RasterPicture(decoded.width, decoded.height), m_decoded(std::move(decoded)) {}

    HRESULT Render(Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                   OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                   const RECT*) override {
        RasterMapping mapping;
        if (!MapRaster(target, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, m_width, m_height,
                       mapping)) {
            return S_OK;
        }
        PaintMapped(target, mapping, [this](std::uint32_t& pixel, int row, int column) {
            const std::size_t index = static_cast<std::size_t>(row) * m_width + column;
            if (m_decoded.opaque[index]) {
                pixel = m_decoded.pixels[index];
            }
        });
        return S_OK;
    }

private:
    native::DecodedPicture m_decoded;
};

// What a decoded picture holds: four bytes and a bit a pixel, and its own record.
std::size_t HeldBytes(std::size_t pixels) {
    return pixels * 4 + (pixels + 7) / 8 + sizeof(DecodedRasterPicture) + 3 * allocationOverhead;
}

// The most pixels a picture may have to hold no more than `maxBytes`.
std::size_t MaxPixelsWithin(std::size_t maxBytes) {
    if (maxBytes < HeldBytes(0)) {
        return 0;
    }
    // 4 1/8 bytes a pixel, less what the rounding up of the bits may add.
    std::size_t pixels = std::min(maxPicturePixels, (maxBytes - HeldBytes(0)) / 33 * 8);
    if (pixels > 0 && HeldBytes(pixels) > maxBytes) {
        --pixels;
    }
    return pixels;
}

} // namespace

HRESULT DecodePictureWithin(const void* bytes, std::size_t size, std::size_t maxBytes,
                            IPicture** picture, std::size_t& heldBytes) {
    native::DecodedPicture decoded;
    const HRESULT result = native::DecodePicture(bytes, size, MaxPixelsWithin(maxBytes), decoded);
    if (result < 0) {
        return result;
    }
    const std::size_t pixels = decoded.pixels.size();
    auto* made = new (std::nothrow) DecodedRasterPicture(std::move(decoded));
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    heldBytes = HeldBytes(pixels);
    *picture = made;
    return S_OK;
}
