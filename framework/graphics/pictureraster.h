// How a picture of width x height pixels lands on a target surface when rendered: for every
// target column and row inside the target area, the source column and row it shows (nearest
// neighbour), or -1 where the source area leaves the picture. Shared by every picture kind
// (indexedpicture.h, rgbapicture.h).
#pragma once

#include "framework/graphics/picture.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct RasterMapping {
    int targetLeft = 0;
    int targetTop = 0;
    std::vector<int> sourceColumns;
    std::vector<int> sourceRows;
};

// False when nothing is drawn: a target size that is not positive, an empty source area, or
// an area wholly off the target.
bool MapRaster(const Surface& target, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
               OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
               int width, int height, RasterMapping& mapping);

// Calls paint(pixel, sourceRow, sourceColumn) for every target pixel of `mapping` that shows a
// pixel of the picture.
template <typename Paint>
void PaintMapped(Surface& target, const RasterMapping& mapping, Paint paint) {
    for (std::size_t row = 0; row < mapping.sourceRows.size(); ++row) {
        const int sourceRow = mapping.sourceRows[row];
        if (sourceRow < 0) {
            continue;
        }
        std::uint32_t* line = target.Pixels() +
                              static_cast<std::size_t>(mapping.targetTop + row) * target.Width() +
                              mapping.targetLeft;
        for (std::size_t column = 0; column < mapping.sourceColumns.size(); ++column) {
            const int sourceColumn = mapping.sourceColumns[column];
            if (sourceColumn >= 0) {
                paint(line[column], sourceRow, sourceColumn);
            }
        }
    }
}

// What every picture kind does alike: its references, and its extent in HIMETRIC from its size
// in pixels.
class RasterPicture : public IPicture {
public:
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override;
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override;

protected:
    // One reference, the caller's.
    RasterPicture(int width, int height) : m_width(width), m_height(height) {}

    const int m_width;
    const int m_height;

private:
    std::atomic<ULONG> m_references{1};
};
