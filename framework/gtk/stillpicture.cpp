/*
 * Decodes an image held in memory with a GdkPixbufLoader and converts it to packed straight-alpha
 * RGBA. Before any pixels are allocated, the size-prepared signal lets the caller's admission
 * refuse the declared size. A refusal is recorded in a SizeAdmission shared with the callback and
 * reported as tooLarge. Only a pixbuf with 8 bits a sample and at least three channels is copied;
 * any other result is notAPicture.
 */
#include "framework/gtk/stillpicture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <memory>
#include <new>

namespace {

// Lives on DecodeStillPicture's stack for as long as the loader does; the callback only ever sets
// refused.
struct SizeAdmission {
    const platform::PictureAdmission& admits;
    bool refused = false;
};

// Asks the admission before the pixels are allocated, and stops the decoder on a refusal: a
// size of 0 tells it to stop (some decoders ignore any other size and allocate the declared
// one, however large).
void OnSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* admission = static_cast<SizeAdmission*>(data);
    if (!admission->admits({platform::PixelForm::rgba, width, height, 0})) {
        admission->refused = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// The pixbuf's pixels as straight-alpha RGBA, opaque where it has no alpha; nullptr when memory
// runs out.
std::unique_ptr<std::uint8_t[]> StraightRgba(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    std::unique_ptr<std::uint8_t[]> rgba(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(width) * height * 4]);
    if (!rgba) {
        return nullptr;
    }
    for (int row = 0; row < height; ++row) {
        // Rows are read at the pixbuf's stride, which can exceed width times channels, and are
        // written packed.
        const guchar* in = pixels + static_cast<std::size_t>(row) * stride;
        std::uint8_t* out = rgba.get() + static_cast<std::size_t>(row) * width * 4;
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

platform::DecodeOutcome DecodeStillPicture(const void* bytes, std::size_t size,
                                           const platform::PictureAdmission& admits,
                                           platform::DecodedPixels& decoded) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    SizeAdmission admission{admits};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &admission);
    const bool written =
        gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(bytes), size, nullptr) != 0;
    // Close runs even after a failed write; a pixbuf is used only when both steps succeeded, and
    // the loader still owns it.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != 0;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    platform::DecodeOutcome outcome = platform::DecodeOutcome::notAPicture;
    // A refusal takes precedence over whatever the loader produced after it was told to stop.
    if (admission.refused) {
        outcome = platform::DecodeOutcome::tooLarge;
    } else if (pixbuf != nullptr && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
               gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
        platform::RgbaPixels rgba;
        rgba.width = gdk_pixbuf_get_width(pixbuf);
        rgba.height = gdk_pixbuf_get_height(pixbuf);
        rgba.rgba = StraightRgba(pixbuf);
        if (rgba.rgba) {
            decoded = std::move(rgba);
            outcome = platform::DecodeOutcome::decoded;
        } else {
            outcome = platform::DecodeOutcome::tooLarge;
        }
    }
    // Dropping the loader also drops its pixbuf, whose pixels have already been copied.
    g_object_unref(loader);
    return outcome;
}
