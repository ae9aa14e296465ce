#include "picture/framelist.h"

#include "framework/muldiv.h"
#include "picture/gifwalker.h"

namespace {

std::size_t PixelsOf(SIZE size) {
    return size.cx > 0 && size.cy > 0
               ? static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy)
               : 0;
}

PicturePtr LoadPicture(const void* bytes, std::size_t size) {
    IPicture* picture = nullptr;
    if (OleLoadPicture(bytes, size, &picture) != S_OK) {
        return nullptr;
    }
    return PicturePtr(picture);
}

// Any format but GIF: one still picture, its extent converted at the display's resolution.
bool DecodeStill(const BYTE* bytes, DWORD size, int dotsPerInchX, int dotsPerInchY,
                 const PictureBudget& budget, DecodedPicture& result) {
    PicturePtr picture = LoadPicture(bytes, size);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (!picture || picture->get_Width(&width) != S_OK || picture->get_Height(&height) != S_OK) {
        return false;
    }
    result.size = {MulDiv(width, dotsPerInchX, himetricPerInch),
                   MulDiv(height, dotsPerInchY, himetricPerInch)};
    if (PixelsOf(result.size) == 0 || PixelsOf(result.size) > budget.offscreenPixels) {
        return false;
    }
    result.stillRect = {0, 0, result.size.cx, result.size.cy};
    result.still = std::move(picture);
    return true;
}

// A GIF of one frame group: the whole stream decoded at once. Its image keeps its place in
// the logical screen.
bool DecodeStillGif(GifWalker& walker, const PictureBudget& budget, DecodedPicture& result) {
    walker.RewindBlocks();
    DWORD length = 0;
    UINT delay = 0;
    SIZE size{};
    POINT offset{};
    UINT disposal = 0;
    GlobalFree(walker.ExtractNextFrame(length, delay, size, offset, disposal));
    if (PixelsOf(size) > budget.framePixels) {
        return false;
    }
    PicturePtr picture = LoadPicture(walker.Stream(), walker.StreamSize());
    if (!picture) {
        return false;
    }
    result.stillRect = {offset.x, offset.y, offset.x + size.cx, offset.y + size.cy};
    result.still = std::move(picture);
    return true;
}

// Two or more frame groups: each cut out and decoded on its own. A frame the loader refuses is
// dropped; a cut that fails ends the list.
bool DecodeFrames(GifWalker& walker, const PictureBudget& budget, DecodedPicture& result) {
    walker.RewindBlocks();
    std::size_t framePixels = 0;
    for (;;) {
        GifFrame frame;
        DWORD length = 0;
        HGLOBAL block =
            walker.ExtractNextFrame(length, frame.delay, frame.size, frame.offset, frame.disposal);
        if (block == nullptr) {
            break;
        }
        // Counted before decoding, so that a picture past the budget is never allocated.
        framePixels += PixelsOf(frame.size);
        if (framePixels > budget.framePixels) {
            GlobalFree(block);
            result.frames.clear();
            return false;
        }
        frame.picture = LoadPicture(GlobalLock(block), length);
        GlobalUnlock(block);
        GlobalFree(block);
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
    if (!GifWalker::IsGifStream(bytes, size)) {
        return DecodeStill(bytes, size, dotsPerInchX, dotsPerInchY, budget, result);
    }
    result.gif = true;
    GifWalker walker;
    if (!walker.Attach(bytes, size)) {
        return false;
    }
    result.background = walker.GetBackgroundColor(result.background);
    result.size = walker.GetScreenSize();
    // Refused before any frame is decoded: the buffer for this screen could not be made.
    if (PixelsOf(result.size) > budget.offscreenPixels) {
        return false;
    }
    const UINT groups = walker.CountFrameGroups();
    if (groups == 0) {
        return false;
    }
    return groups == 1 ? DecodeStillGif(walker, budget, result)
                       : DecodeFrames(walker, budget, result);
}
