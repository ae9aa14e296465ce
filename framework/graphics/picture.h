// The system picture loader: OleLoadPicture decodes a picture held in memory into an IPicture,
// which reports its extent in HIMETRIC (hundredths of a millimetre, at 96 pixels per inch) and
// renders itself onto a Surface.
//
// A GIF is decoded as its first image alone, at the image's own size, with the transparency of
// the graphic control extension that precedes it. Every other format the platform reads becomes
// a still picture. What a picture holds depends on what the platform's decoder gives: a GIF's
// indices with their colour map where it gives them, four bytes a pixel otherwise.
#pragma once

#include "framework/base/wintypes.h"
#include "framework/graphics/surface.h"

#include <cstddef>
#include <functional>

using HRESULT = LONG;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A01E1);

using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

// HIMETRIC units in an inch, and the resolution at which pictures report their extent.
inline constexpr int himetricPerInch = 2540;
inline constexpr int pictureDotsPerInch = 96;

class IPicture {
public:
    virtual ULONG AddRef() = 0;
    // Frees the picture when the last reference goes.
    virtual ULONG Release() = 0;

    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;

    // Draws the source area (in HIMETRIC, y counted upwards from the bottom as the platform
    // does: (0, height, width, -height) is the whole picture upright) into the cx x cy area at
    // (x, y) of `target`, scaled by nearest neighbour and clipped to the target. Transparent
    // pixels leave the target as it was. `bounds` is not used by these pictures.
    virtual HRESULT Render(Surface& target, LONG x, LONG y, LONG cx, LONG cy,
                           OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc,
                           OLE_YSIZE_HIMETRIC cySrc, const RECT* bounds) = 0;

protected:
    virtual ~IPicture() = default;
};

// The largest picture the loader makes, in pixels, and the most memory one picture may hold,
// on every platform: beyond either a load fails with E_OUTOFMEMORY instead of exhausting the
// machine.
inline constexpr std::size_t maxPicturePixels = std::size_t{1} << 26;
inline constexpr std::size_t maxPictureHeldBytes = std::size_t{256} << 20;

// Decodes the first `size` bytes at `bytes` into a new picture holding one reference for the
// caller, within maxPictureHeldBytes. The picture keeps no reference to the bytes.
HRESULT OleLoadPicture(const void* bytes, std::size_t size, IPicture** picture);

// What a caller will hold beside a picture of the given extent (in HIMETRIC), from the same
// budget: a buffer to show it in, say.
using BytesBesidePicture =
    std::function<std::size_t(OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height)>;

// As OleLoadPicture, for a caller that keeps a memory budget: fails with E_OUTOFMEMORY, before
// the pixels are allocated, when the picture would hold more than `maxBytes` (or than
// maxPictureHeldBytes, which a larger budget does not raise), or more than `maxBytes` with
// what `beside` says the caller will hold beside it; on success `heldBytes` is what the picture
// holds (pixels as kept, colour map, its own record, each block with AllocationOverhead()).
// The size that counts is the one the decoder reads, not what another reading of the stream
// may have measured.
HRESULT OleLoadPictureWithin(const void* bytes, std::size_t size, std::size_t maxBytes,
                             IPicture** picture, std::size_t& heldBytes,
                             const BytesBesidePicture& beside = nullptr);

// What held bytes count for each block of memory beyond its own bytes: the allocator's record
// of the block and its rounding up. A caller that charges blocks of its own to the same budget
// counts them alike.
std::size_t AllocationOverhead();

// A pixel count in HIMETRIC at the pictures' resolution.
LONG PixelsToHimetric(LONG pixels);
