/*
 * Decodes the first image of a GIF held in memory, through giflib reading from a MemoryReader by
 * way of ReadFromMemory. DecodeFirstGifImage walks the records before the first image, folding
 * every graphic control extension into one control block, then hands the image descriptor to
 * DecodeImage. DecodeImage asks `admits` before allocating, reads the rows in interlace order and
 * moves the result into `decoded` only on success. The GifHandle closes the giflib file on every
 * return.
 */
#include "framework/giflib/gifdecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The bytes that giflib's read callback pulls from; `position` moves forward only and never passes
// `size`.
struct MemoryReader {
    const GifByteType* bytes;
    std::size_t size;
    std::size_t position;
};

// Copies at most what is left. For example, with size 10, position 8 and count 5 it copies 2 bytes
// and returns 2. A non-positive count copies nothing.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t available = reader->size - reader->position;
    const std::size_t taken = std::min<std::size_t>(available, count > 0 ? count : 0);
    std::memcpy(buffer, reader->bytes + reader->position, taken);
    reader->position += taken;
    return static_cast<int>(taken);
}

// Deleter of GifHandle, so the giflib file is closed on every path out of DecodeFirstGifImage; the
// close's error code is ignored.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Rows of an interlaced image arrive in four passes: every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    // Example: height 10 interlaced gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int row = 0; row < height; ++row) {
            order.push_back(row);
        }
        return order;
    }
    constexpr int starts[] = {0, 4, 2, 1};
    constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = starts[pass]; row < height; row += steps[pass]) {
            order.push_back(row);
        }
    }
    return order;
}

// Skips an extension's data sub-blocks, keeping a graphic control extension's fields.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        return false;
    }
    // block[0] is the sub-block's length, and the control fields need 4 bytes. A later graphic
    // control extension overwrites an earlier one's fields.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, &control);
    }
    // DGifGetExtensionNext sets `block` to null after the last sub-block.
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            return false;
        }
    }
    return true;
}

// The colour map's entries as 0x00RRGGBB; none without a map.
std::vector<std::uint32_t> ColorsOf(const ColorMapObject* map) {
    std::vector<std::uint32_t> colors;
    // A map claiming more than 256 entries yields 256, and a negative count yields none.
    const int count = map != nullptr ? std::clamp(map->ColorCount, 0, 256) : 0;
    colors.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const GifColorType& color = map->Colors[i];
        // Example: red 0x12, green 0x34, blue 0x56 gives 0x00123456.
        colors.push_back((std::uint32_t{color.Red} << 16) | (std::uint32_t{color.Green} << 8) |
                         color.Blue);
    }
    return colors;
}

platform::DecodeOutcome DecodeImage(GifFileType* gif, const GraphicsControlBlock& control,
                                    const platform::PictureAdmission& admits,
                                    platform::DecodedPixels& decoded) {
    if (DGifGetImageDesc(gif) != GIF_OK) {
        return platform::DecodeOutcome::notAPicture;
    }
    const GifImageDesc& image = gif->Image;
    if (image.Width <= 0 || image.Height <= 0) {
        return platform::DecodeOutcome::notAPicture;
    }
    platform::IndexedPixels indexed;
    // The image's own map comes before the screen's global one; with neither, `colors` is empty.
    indexed.colors = ColorsOf(image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap);
    // Asked before the indices are allocated: the size read here is the one decoded.
    if (!admits({platform::PixelForm::indexed, image.Width, image.Height, indexed.colors.size()})) {
        return platform::DecodeOutcome::tooLarge;
    }
    // Computed in size_t, so a large width times height does not overflow int.
    const std::size_t pixels = static_cast<std::size_t>(image.Width) * image.Height;
    // Every byte is written by the decoder before it is read: no need to clear it first.
    indexed.indices.reset(new (std::nothrow) std::uint8_t[pixels]);
    if (!indexed.indices) {
        return platform::DecodeOutcome::tooLarge;
    }
    for (const int row : RowOrder(image.Height, image.Interlace)) {
        // Each decoded line lands at its true row, whatever order the passes deliver them in.
        std::uint8_t* line = indexed.indices.get() + static_cast<std::size_t>(row) * image.Width;
        if (DGifGetLine(gif, line, image.Width) != GIF_OK) {
            return platform::DecodeOutcome::notAPicture;
        }
    }
    indexed.width = image.Width;
    indexed.height = image.Height;
    // NO_TRANSPARENT_COLOR and anything outside 0..255 become -1.
    indexed.transparentIndex = control.TransparentColor >= 0 && control.TransparentColor < 256
                                   ? control.TransparentColor
                                   : -1;
    decoded = std::move(indexed);
    return platform::DecodeOutcome::decoded;
}

} // namespace

platform::DecodeOutcome DecodeFirstGifImage(const void* bytes, std::size_t size,
                                            const platform::PictureAdmission& admits,
                                            platform::DecodedPixels& decoded) {
    // Declared before `gif`, so the handle is destroyed (and the file closed) while the reader
    // still exists.
    MemoryReader reader{static_cast<const GifByteType*>(bytes), size, 0};
    int error = 0;
    const GifHandle gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (!gif) {
        return platform::DecodeOutcome::notAPicture;
    }
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    // Extensions before the first image are consumed in turn; the first image descriptor or any
    // other record ends the loop.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) {
            return platform::DecodeOutcome::notAPicture;
        }
        switch (type) {
        case EXTENSION_RECORD_TYPE:
            if (!ReadExtension(gif.get(), control)) {
                return platform::DecodeOutcome::notAPicture;
            }
            break;
        case IMAGE_DESC_RECORD_TYPE:
            return DecodeImage(gif.get(), control, admits, decoded);
        default:
            // The trailer or anything else before an image: no picture.
            return platform::DecodeOutcome::notAPicture;
        }
    }
}
