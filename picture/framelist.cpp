#include "picture/framelist.h"

#include "framework/base/muldiv.h"
#include "picture/gifwalker.h"

#include <algorithm>

namespace {

std::size_t PixelsOf(SIZE size) {
    return size.cx > 0 && size.cy > 0
               ? static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)
               : 0;
}

// Bytes of a Surface of that size: four a pixel.
std::size_t SurfaceBytes(SIZE size) {
    return PixelsOf(size) * 4;
}

// What has been taken from a budget so far.
class BudgetCharges {
public:
    explicit BudgetCharges(std::size_t limit) : m_limit(limit) {}

    // False, taking nothing, when `bytes` is more than is left.
    bool Take(std::size_t bytes) {
        if (bytes > Left()) {
            return false;
        }
        m_taken += bytes;
        return true;
    }
    std::size_t Left() const { return m_limit - m_taken; }
    std::size_t Taken() const { return m_taken; }

private:
    std::size_t m_limit;
    std::size_t m_taken = 0;
};

// The loader's answer: a picture, or none, and whether it was refused for the budget.
struct Loaded {
    PicturePtr picture;
    bool pastBudget = false;
};

// Decodes within what is left of the budget and takes what the picture holds; what `beside`
// counts for the picture's extent must fit in the budget too, before anything is decoded.
Loaded LoadPicture(const void* bytes, std::size_t size, BudgetCharges& charges,
                   const BytesBesidePicture& beside = nullptr) {
    IPicture* picture = nullptr;
    std::size_t held = 0;
    const HRESULT result =
        OleLoadPictureWithin(bytes, size, charges.Left(), &picture, held, beside);
    if (result != S_OK) {
        return {nullptr, result == E_OUTOFMEMORY};
    }
    PicturePtr owned(picture);
    if (!charges.Take(held)) {
        return {nullptr, true};
    }
    return {std::move(owned), false};
}

// Any format but GIF: one still picture, its extent converted at the display's resolution.
bool DecodeStill(const BYTE* bytes, DWORD size, int dotsPerInchX, int dotsPerInchY,
                 BudgetCharges& charges, DecodedPicture& result) {
    const auto extentInPixels = [dotsPerInchX, dotsPerInchY](OLE_XSIZE_HIMETRIC width,
                                                             OLE_YSIZE_HIMETRIC height) {
        return SIZE{MulDiv(width, dotsPerInchX, himetricPerInch),
                    MulDiv(height, dotsPerInchY, himetricPerInch)};
    };
    // The buffer the still is shown in is counted before the picture is decoded.
    PicturePtr picture =
        LoadPicture(bytes, size, charges,
                    [&extentInPixels](OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height) {
                        return SurfaceBytes(extentInPixels(width, height));
                    })
            .picture;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (!picture || picture->get_Width(&width) != S_OK || picture->get_Height(&height) != S_OK) {
        return false;
    }
    result.size = extentInPixels(width, height);
    if (PixelsOf(result.size) == 0 || !charges.Take(SurfaceBytes(result.size))) {
        return false;
    }
    result.stillRect = {0, 0, result.size.cx, result.size.cy};
    result.still = std::move(picture);
    return true;
}

// A GIF of one frame group: the whole stream decoded at once. Its image keeps its place in
// the logical screen.
bool DecodeStillGif(GifWalker& walker, BudgetCharges& charges, DecodedPicture& result) {
    walker.RewindBlocks();
    DWORD length = 0;
    UINT delay = 0;
    SIZE size{};
    POINT offset{};
    UINT disposal = 0;
    GlobalFree(walker.ExtractNextFrame(length, delay, size, offset, disposal));
    PicturePtr picture = LoadPicture(walker.Stream(), walker.StreamSize(), charges).picture;
    if (!picture) {
        return false;
    }
    result.stillRect = {offset.x, offset.y, offset.x + size.cx, offset.y + size.cy};
    result.still = std::move(picture);
    return true;
}

// Pixels of the frame's part on the screen: what the composer saves under a frame whose
// disposal method is 3. Offsets are never negative (16-bit fields).
std::size_t PixelsOnScreen(const GifFrame& frame, SIZE screen) {
    return PixelsOf({std::min(frame.offset.x + frame.size.cx, screen.cx) - frame.offset.x,
                     std::min(frame.offset.y + frame.size.cy, screen.cy) - frame.offset.y});
}

// Two or more frame groups: each cut out and decoded on its own. A frame the loader refuses is
// dropped; a cut that fails ends the list; a frame past the budget fails the whole picture.
bool DecodeFrames(GifWalker& walker, UINT groups, BudgetCharges& charges, DecodedPicture& result) {
    // The records of the list, made once for every group.
    if (!charges.Take(std::size_t{groups} * sizeof(GifFrame) + AllocationOverhead())) {
        return false;
    }
    result.frames.reserve(groups);
    walker.RewindBlocks();
    // The composer keeps one saved area at a time: the largest is what it may hold.
    std::size_t savedAreaBytes = 0;
    for (;;) {
        GifFrame frame;
        DWORD length = 0;
        HGLOBAL block =
            walker.ExtractNextFrame(length, frame.delay, frame.size, frame.offset, frame.disposal);
        if (block == nullptr) {
            break;
        }
        const std::size_t saved = frame.disposal == 3 ? PixelsOnScreen(frame, result.size) * 4 : 0;
        bool withinBudget = saved <= savedAreaBytes || charges.Take(saved - savedAreaBytes);
        savedAreaBytes = std::max(savedAreaBytes, saved);
        if (withinBudget) {
            Loaded loaded = LoadPicture(GlobalLock(block), length, charges);
            GlobalUnlock(block);
            withinBudget = !loaded.pastBudget;
            frame.picture = std::move(loaded.picture);
        }
        GlobalFree(block);
        if (!withinBudget) {
            result.frames.clear();
            return false;
        }
        if (frame.picture) {
            result.frames.push_back(std::move(frame));
        }
    }
    return !result.frames.empty();
}

} // namespace

bool DecodePictureStream(const BYTE* bytes, DWORD size, int dotsPerInchX, int dotsPerInchY,
                         const PictureBudget& budget, DecodedPicture& result) {
    result = DecodedPicture();
    BudgetCharges charges(budget.bytes);
    bool decoded = false;
    if (!GifWalker::IsGifStream(bytes, size)) {
        decoded = DecodeStill(bytes, size, dotsPerInchX, dotsPerInchY, charges, result);
    } else {
        result.gif = true;
        GifWalker walker;
        if (!walker.Attach(bytes, size)) {
            return false;
        }
        result.background = walker.GetBackgroundColor(result.background);
        result.size = walker.GetScreenSize();
        // Taken before any frame is decoded: the buffer for this screen could not be made.
        if (!charges.Take(SurfaceBytes(result.size))) {
            return false;
        }
        const UINT groups = walker.CountFrameGroups();
        if (groups == 0) {
            return false;
        }
        decoded = groups == 1 ? DecodeStillGif(walker, charges, result)
                              : DecodeFrames(walker, groups, charges, result);
    }
    result.heldBytes = charges.Taken();
    return decoded;
}
