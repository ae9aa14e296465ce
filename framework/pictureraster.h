// How a picture of width x height pixels lands on a target surface when rendered: for every
// target column and row inside the target area, the source column and row it shows (nearest
// neighbour), or -1 where the source area leaves the picture. Shared by every picture kind.
#pragma once

#include "framework/picture.h"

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

// Opens a picture of another format than GIF; supplied by the desktop layer.
HRESULT LoadStillPicture(const void* bytes, std::size_t size, IPicture** picture);
// Decodes the first image of a GIF stream.
HRESULT LoadGifPicture(const void* bytes, std::size_t size, IPicture** picture);
