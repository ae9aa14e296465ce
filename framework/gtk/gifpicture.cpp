// The GIF half of the picture loader, over giflib: the first image of the stream at its own
// size, kept as one byte a pixel with a colour lookup built once.
#include "framework/graphics/pictureraster.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

// The pixel of each index the colour map holds; an image's indices are made to fit it.
using Palette = std::vector<std::uint32_t>;

// What a palette of `entries` costs the picture that holds it: its entries, its shared record
// and its place among the known palettes, with their allocation overheads. Counted in full by
// every picture that holds it, though pictures share it.
std::size_t PaletteBytes(std::size_t entries) {
    constexpr std::size_t sharedRecordBytes = 64;
    constexpr std::size_t registryEntryBytes = 64;
    return entries * sizeof(std::uint32_t) + allocationOverhead + sharedRecordBytes +
           registryEntryBytes;
}

// The frames of one animation mostly share its global colour table: each distinct palette is
// held once, for as long as a picture uses it, so a frame costs little more than its indices.
std::shared_ptr<const Palette> SharedPalette(const Palette& palette) {
    static std::mutex mutex;
    static std::unordered_multimap<std::uint64_t, std::weak_ptr<const Palette>> known;
    static std::size_t sizeAtLastPurge = 0;
    // FNV-1a over the entries.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const std::uint32_t color : palette) {
        hash = (hash ^ color) * 0x100000001b3u;
    }
    const std::scoped_lock lock(mutex);
    const auto [first, last] = known.equal_range(hash);
    for (auto entry = first; entry != last; ++entry) {
        if (auto shared = entry->second.lock(); shared && *shared == palette) {
            return shared;
        }
    }
    // Forget palettes no picture holds any more, each time the table has doubled.
    if (known.size() >= 2 * sizeAtLastPurge + 16) {
        std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
        sizeAtLastPurge = known.size();
    }
    auto shared = std::make_shared<const Palette>(palette);
    known.emplace(hash, shared);
    return shared;
}

struct MemoryReader {
    const GifByteType* bytes;
    std::size_t size;
    std::size_t position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t available = reader->size - reader->position;
    const std::size_t taken = std::min<std::size_t>(available, count > 0 ? count : 0);
    std::memcpy(buffer, reader->bytes + reader->position, taken);
    reader->position += taken;
    return static_cast<int>(taken);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

class GifPicture final : public RasterPicture {
public:
    GifPicture(int width, int height, std::unique_ptr<std::uint8_t[]> indices,
               std::shared_ptr<const Palette> palette, int transparentIndex)
        : RasterPicture(width, height), m_indices(std::move(indices)),
          m_palette(std::move(palette)), m_transparentIndex(transparentIndex) {}

    HRESULT Render(Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                   OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                   const RECT*) override {
        if (IsWholeAtOwnSize(cx, cy, xSrc, ySrc, cxSrc, cySrc)) {
            RenderAtOwnSize(target, x, y);
            return S_OK;
        }
        const std::uint32_t* colors = m_palette->data();
        RasterMapping mapping;
        if (!MapRaster(target, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, m_width, m_height,
                       mapping)) {
            return cx > 0 && cy > 0 ? S_OK : E_FAIL;
        }
        PaintMapped(target, mapping, [&](std::uint32_t& pixel, int sourceRow, int sourceColumn) {
            const std::uint8_t index =
                m_indices[static_cast<std::size_t>(sourceRow) * m_width + sourceColumn];
            if (index != m_transparentIndex) {
                pixel = colors[index];
            }
        });
        return S_OK;
    }

private:
    // The usual case of an animation's frames: the whole picture, upright, unscaled.
    bool IsWholeAtOwnSize(LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                          OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc) const {
        const LONG himetricHeight = PixelsToHimetric(m_height);
        return cx == m_width && cy == m_height && xSrc == 0 && ySrc == himetricHeight &&
               cxSrc == PixelsToHimetric(m_width) && cySrc == -himetricHeight;
    }

    // Row by row without a mapping: nothing is allocated per frame.
    void RenderAtOwnSize(Surface& target, LONG x, LONG y) const {
        const std::uint32_t* colors = m_palette->data();
        const std::int64_t left = std::max<std::int64_t>(x, 0);
        const std::int64_t right =
            std::min<std::int64_t>(std::int64_t{x} + m_width, target.Width());
        const std::int64_t top = std::max<std::int64_t>(y, 0);
        const std::int64_t bottom =
            std::min<std::int64_t>(std::int64_t{y} + m_height, target.Height());
        for (std::int64_t row = top; row < bottom; ++row) {
            const std::uint8_t* source =
                m_indices.get() + static_cast<std::size_t>(row - y) * m_width + (left - x);
            std::uint32_t* line = target.Pixels() + row * target.Width();
            for (std::int64_t column = left; column < right; ++column, ++source) {
                if (*source != m_transparentIndex) {
                    line[column] = colors[*source];
                }
            }
        }
    }

    std::unique_ptr<std::uint8_t[]> m_indices;
    // A pixel for every index but the transparent one (see FittedColors).
    std::shared_ptr<const Palette> m_palette;
    // -1 when no index is transparent.
    int m_transparentIndex;
};

// A frame's palette as large as its colour map, not 256 entries whatever the map's size: a
// file of many frames with small tables of their own would otherwise cost a kilobyte a frame.
// An index the map does not hold (or any index, without a map) shows black, so one black
// entry follows the map's colours and such indices are turned into it; a transparent index
// beyond the map is turned into the entry after that, which is never looked up. A full map
// needs neither.
class FittedColors {
public:
    FittedColors(const ColorMapObject* map, int transparentIndex) {
        const int count = map != nullptr ? std::clamp(map->ColorCount, 0, 256) : 0;
        // Made at its final size at once: a frame's load leaves no trail of smaller blocks.
        m_palette.reserve(std::min(count + 1, 256));
        for (int i = 0; i < count; ++i) {
            const GifColorType& color = map->Colors[i];
            m_palette.push_back(Surface::PixelOf(RGB(color.Red, color.Green, color.Blue)));
        }
        m_transparentIndex = transparentIndex;
        // With 255 colours or more, every index that matters still has an entry of its own.
        m_remapped = count < 255;
        if (!m_remapped) {
            m_palette.resize(256);
            return;
        }
        const auto black = static_cast<std::uint8_t>(count);
        m_palette.push_back(0);
        const bool transparentBeyond = transparentIndex >= count;
        if (transparentBeyond) {
            m_transparentIndex = count + 1;
        }
        for (int index = 0; index < 256; ++index) {
            m_fitted[index] = index < count ? static_cast<std::uint8_t>(index) : black;
        }
        if (transparentBeyond) {
            m_fitted[transparentIndex] = static_cast<std::uint8_t>(count + 1);
        }
    }

    const Palette& palette() const { return m_palette; }
    // -1 when no index is transparent.
    int transparentIndex() const { return m_transparentIndex; }

    // Turns a decoded row's indices into the palette's.
    void Fit(std::uint8_t* row, std::size_t count) const {
        if (!m_remapped) {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            row[i] = m_fitted[row[i]];
        }
    }

private:
    Palette m_palette;
    int m_transparentIndex = -1;
    bool m_remapped = false;
    std::array<std::uint8_t, 256> m_fitted{};
};

// Rows of an interlaced image arrive in four passes: every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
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
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, &control);
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            return false;
        }
    }
    return true;
}

// What a picture of `pixels` indices and a palette of `paletteEntries` holds.
std::size_t GifPictureBytes(std::size_t pixels, std::size_t paletteEntries) {
    return sizeof(GifPicture) + allocationOverhead + pixels + allocationOverhead +
           PaletteBytes(paletteEntries);
}

HRESULT DecodeFirstImage(GifFileType* gif, const GraphicsControlBlock& control,
                         std::size_t maxBytes, IPicture** picture, std::size_t& heldBytes) {
    if (DGifGetImageDesc(gif) != GIF_OK) {
        return CTL_E_INVALIDPICTURE;
    }
    const GifImageDesc& image = gif->Image;
    if (image.Width <= 0 || image.Height <= 0) {
        return CTL_E_INVALIDPICTURE;
    }
    const std::size_t pixels = static_cast<std::size_t>(image.Width) * image.Height;
    const int transparentIndex = control.TransparentColor >= 0 && control.TransparentColor < 256
                                     ? control.TransparentColor
                                     : -1;
    const FittedColors colors(image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap,
                              transparentIndex);
    // Refused before the indices are allocated: the size read here is the one decoded.
    const std::size_t held = GifPictureBytes(pixels, colors.palette().size());
    if (pixels > maxPicturePixels || held > maxBytes) {
        return E_OUTOFMEMORY;
    }
    // Every byte is written by the decoder before it is read: no need to clear it first.
    std::unique_ptr<std::uint8_t[]> indices(new (std::nothrow) std::uint8_t[pixels]);
    if (!indices) {
        return E_OUTOFMEMORY;
    }
    for (const int row : RowOrder(image.Height, image.Interlace)) {
        std::uint8_t* line = indices.get() + static_cast<std::size_t>(row) * image.Width;
        if (DGifGetLine(gif, line, image.Width) != GIF_OK) {
            return CTL_E_INVALIDPICTURE;
        }
        colors.Fit(line, static_cast<std::size_t>(image.Width));
    }
    try {
        *picture = new GifPicture(image.Width, image.Height, std::move(indices),
                                  SharedPalette(colors.palette()), colors.transparentIndex());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    heldBytes = held;
    return S_OK;
}

} // namespace

HRESULT LoadGifPicture(const void* bytes, std::size_t size, std::size_t maxBytes,
                       IPicture** picture, std::size_t& heldBytes) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    MemoryReader reader{static_cast<const GifByteType*>(bytes), size, 0};
    int error = 0;
    const GifHandle gif(DGifOpen(&reader, ReadFromMemory, &error));
    if (!gif) {
        return CTL_E_INVALIDPICTURE;
    }
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) {
            return CTL_E_INVALIDPICTURE;
        }
        switch (type) {
        case EXTENSION_RECORD_TYPE:
            if (!ReadExtension(gif.get(), control)) {
                return CTL_E_INVALIDPICTURE;
            }
            break;
        case IMAGE_DESC_RECORD_TYPE:
            return DecodeFirstImage(gif.get(), control, maxBytes, picture, heldBytes);
        default:
            // The trailer or anything else before an image: no picture.
            return CTL_E_INVALIDPICTURE;
        }
    }
}
