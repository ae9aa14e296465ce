// Turning a picture stream into decoded pictures: a still picture (any format, or a GIF of one
// frame group) or a list of frames, each frame group of an animated GIF cut out into a
// standalone GIF and decoded on its own by the picture loader.
#pragma once

#include "framework/base/wintypes.h"
#include "framework/graphics/picture.h"

#include <cstddef>
#include <memory>
#include <vector>

struct PictureRelease {
    void operator()(IPicture* picture) const { picture->Release(); }
};
// One reference to a decoded picture.
using PicturePtr = std::unique_ptr<IPicture, PictureRelease>;

// Delay of a frame group without graphic control extension.
inline constexpr UINT noFrameDelay = 0xFFFFFFFF;

struct GifFrame {
    PicturePtr picture;
    // From the frame's image descriptor; zero for a frame that ends in plain text.
    SIZE size{};
    POINT offset{};
    // Hundredths of a second, or noFrameDelay.
    UINT delay = noFrameDelay;
    // 0 to 7; 0 without graphic control extension.
    UINT disposal = 0;
};

// What a stream decodes into.
struct DecodedPicture {
    bool gif = false;
    // The GIF's own background colour (unused by the control, which paints the system's).
    COLORREF background = RGB(255, 255, 255);
    // Pixels: a GIF's logical screen, or a still picture's extent at the display's resolution.
    SIZE size{};
    // A still picture and where it lies in `size`: the whole of it, except a GIF's one image,
    // which keeps its own place.
    PicturePtr still;
    RECT stillRect{};
    // The frames of an animation (two or more frame groups), in stream order.
    std::vector<GifFrame> frames;
    // What the picture holds once shown, as charged to the budget: the offscreen buffer, the
    // area saved under a frame, the still picture or the frames with their records.
    std::size_t heldBytes = 0;
};

// The memory a picture may hold in all, past which it is refused rather than exhausting the
// machine. Charged with what the decoder actually makes, whatever the walk measured.
struct PictureBudget {
    std::size_t bytes;
};

// Decodes `size` bytes; false when nothing decodable is there or the budget would be passed.
// `dotsPerInch` converts a still picture's extent to pixels. `result` may hold part of the
// picture after a failure (the GIF's head), as the control's state does.
bool DecodePictureStream(const BYTE* bytes, DWORD size, int dotsPerInchX, int dotsPerInchY,
                         const PictureBudget& budget, DecodedPicture& result);
