// The picture loader's entry and its half for formats other than GIF, over gdk-pixbuf: a still
// picture kept as straight-alpha RGBA and blended onto the target while rendering.
#include "framework/graphics/pictureraster.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

class StillPicture final : public RasterPicture {
public:
    StillPicture(int width, int height, std::vector<std::uint8_t> rgba)
        : RasterPicture(width, height), m_rgba(std::move(rgba)) {}

    HRESULT Render(Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                   OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                   const RECT*) override {
        RasterMapping mapping;
        if (!MapRaster(target, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, m_width, m_height,
                       mapping)) {
            return cx > 0 && cy > 0 ? S_OK : E_FAIL;
        }
        PaintMapped(target, mapping, [&](std::uint32_t& pixel, int sourceRow, int sourceColumn) {
            pixel = Blend(pixel,
                          m_rgba.data() +
                              (static_cast<std::size_t>(sourceRow) * m_width + sourceColumn) * 4);
        });
        return S_OK;
    }

private:
    static std::uint32_t Blend(std::uint32_t under, const std::uint8_t* rgba) {
        const std::uint32_t alpha = rgba[3];
        const auto channel = [&](std::uint32_t over, int shift) {
            const std::uint32_t below = (under >> shift) & 0xFF;
            return ((over * alpha + below * (255 - alpha) + 127) / 255) << shift;
        };
        return channel(rgba[0], 16) | channel(rgba[1], 8) | channel(rgba[2], 0);
    }

    std::vector<std::uint8_t> m_rgba;
};

// What a still picture of width x height pixels holds: its record and its RGBA pixels.
std::size_t StillPictureBytes(int width, int height) {
    return sizeof(StillPicture) + allocationOverhead +
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 +
           allocationOverhead;
}

struct SizeLimit {
    std::size_t maxBytes;
    bool tooLarge = false;
};

// Refuses a picture beyond the loader's limit, or the caller's, before its pixels are
// allocated: a size of 0 tells the decoder to stop (some decoders ignore any other size and
// allocate the declared one, however large).
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* limit = static_cast<SizeLimit*>(data);
    if (width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPicturePixels ||
        StillPictureBytes(width, height) > limit->maxBytes) {
        limit->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

std::vector<std::uint8_t> StraightRgba(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        const guchar* in = pixels + static_cast<std::size_t>(row) * stride;
        std::uint8_t* out = rgba.data() + static_cast<std::size_t>(row) * width * 4;
        for (int column = 0; column < width; ++column, in += channels, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = alpha ? in[3] : 255;
        }
    }
    return rgba;
}

} // namespace

HRESULT LoadStillPicture(const void* bytes, std::size_t size, std::size_t maxBytes,
                         IPicture** picture, std::size_t& heldBytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    SizeLimit limit{maxBytes};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &limit);
    const bool written =
        gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), size, nullptr) != 0;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != 0;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    HRESULT result = CTL_E_INVALIDPICTURE;
    if (limit.tooLarge) {
        result = E_OUTOFMEMORY;
    } else if (pixbuf != nullptr && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
               gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
        const int width = gdk_pixbuf_get_width(pixbuf);
        const int height = gdk_pixbuf_get_height(pixbuf);
        try {
            *picture = new StillPicture(width, height, StraightRgba(pixbuf));
            heldBytes = StillPictureBytes(width, height);
            result = S_OK;
        } catch (const std::bad_alloc&) {
            result = E_OUTOFMEMORY;
        }
    }
    g_object_unref(loader);
    return result;
}

HRESULT DecodePictureWithin(const void* bytes, std::size_t size, std::size_t maxBytes,
                            IPicture** picture, std::size_t& heldBytes) {
    if (size >= 3 && std::memcmp(bytes, "GIF", 3) == 0) {
        return LoadGifPicture(bytes, size, maxBytes, picture, heldBytes);
    }
    return LoadStillPicture(bytes, size, maxBytes, picture, heldBytes);
}
