#include "framework/graphics/indexedpicture.h"

#include "framework/graphics/pictureraster.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    return entries * sizeof(std::uint32_t) + AllocationOverhead() + sharedRecordBytes +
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

class IndexedPicture final : public RasterPicture {
public:
    IndexedPicture(int width, int height, std::unique_ptr<std::uint8_t[]> indices,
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

// The entries of the palette kept for a colour map of `colorCount` entries: see FittedColors.
std::size_t FittedEntries(std::size_t colorCount) {
    return std::min<std::size_t>(colorCount + 1, 256);
}

// A picture's palette as large as its colour map, not 256 entries whatever the map's size: a
// file of many frames with small tables of their own would otherwise cost a kilobyte a frame.
// An index the map does not hold (or any index, without a map) shows black, so one black
// entry follows the map's colours and such indices are turned into it; a transparent index
// beyond the map is turned into the entry after that, which is never looked up. A full map
// needs neither.
class FittedColors {
public:
    FittedColors(const std::vector<std::uint32_t>& map, int transparentIndex) {
        const int count = static_cast<int>(std::min<std::size_t>(map.size(), 256));
        // Made at its final size at once: a frame's load leaves no trail of smaller blocks.
        m_palette.reserve(FittedEntries(count));
        m_palette.assign(map.begin(), map.begin() + count);
        m_transparentIndex =
            transparentIndex >= 0 && transparentIndex < 256 ? transparentIndex : -1;
        // With 255 colours or more, every index that matters still has an entry of its own.
        m_remapped = count < 255;
        if (!m_remapped) {
            m_palette.resize(256);
            return;
        }
        const auto black = static_cast<std::uint8_t>(count);
        m_palette.push_back(0);
        const bool transparentBeyond = m_transparentIndex >= count;
        for (int index = 0; index < 256; ++index) {
            m_fitted[index] = index < count ? static_cast<std::uint8_t>(index) : black;
        }
        if (transparentBeyond) {
            m_fitted[m_transparentIndex] = static_cast<std::uint8_t>(count + 1);
            m_transparentIndex = count + 1;
        }
    }

    const Palette& palette() const { return m_palette; }
    // -1 when no index is transparent.
    int transparentIndex() const { return m_transparentIndex; }

    // Turns decoded indices into the palette's.
    void Fit(std::uint8_t* indices, std::size_t count) const {
        if (!m_remapped) {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            indices[i] = m_fitted[indices[i]];
        }
    }

private:
    Palette m_palette;
    int m_transparentIndex = -1;
    bool m_remapped = false;
    std::array<std::uint8_t, 256> m_fitted{};
};

} // namespace

std::size_t IndexedPictureBytes(std::size_t pixels, std::size_t colorCount) {
    return sizeof(IndexedPicture) + AllocationOverhead() + pixels + AllocationOverhead() +
           PaletteBytes(FittedEntries(colorCount));
}

IPicture* MakePicture(platform::IndexedPixels&& pixels) {
    try {
        const FittedColors colors(pixels.colors, pixels.transparentIndex);
        colors.Fit(pixels.indices.get(), static_cast<std::size_t>(pixels.width) *
                                             static_cast<std::size_t>(pixels.height));
        return new IndexedPicture(pixels.width, pixels.height, std::move(pixels.indices),
                                  SharedPalette(colors.palette()), colors.transparentIndex());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
