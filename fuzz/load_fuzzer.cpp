// libFuzzer target: any bytes through CPictureEx::Load from memory (recognition, the walker,
// the cutter, decoding by the picture loader), then the drawing of a still picture or one loop
// of an animation's composition, as the animation thread would compose it.
#include "framework/graphics/syscolors.h"
#include "picture/framecomposer.h"
#include "picture/pictureex.h"

#include <cstdint>
#include <cstring>

namespace {

// Composes one loop of the frames the same bytes decode into, within a small budget so that a
// declared giant cannot make the fuzzer run out of memory.
void ComposeOneLoop(const std::uint8_t* data, std::size_t size) {
    DecodedPicture picture;
    constexpr PictureBudget budget{std::size_t{1} << 25};
    if (!DecodePictureStream(data, static_cast<DWORD>(size), 96, 96, budget, picture)) {
        return;
    }
    Surface buffer;
    if (!buffer.Create(picture.size.cx, picture.size.cy)) {
        return;
    }
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    FrameComposer composer;
    UINT index = 0;
    for (std::size_t step = 0; step < picture.frames.size(); ++step) {
        const GifFrame& frame = picture.frames[index];
        bool drawn = false;
        composer.DrawFrame(buffer, frame, drawn);
        composer.DisposeFrame(buffer, frame, background);
        composer.Advance(buffer, index, picture.frames.size(), background);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) {
        return 0;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* bytes = GlobalLock(block)) {
        std::memcpy(bytes, data, size);
        GlobalUnlock(block);
    }
    {
        CPictureEx control;
        if (control.Load(block, static_cast<DWORD>(size)) && !control.IsAnimation()) {
            control.Draw();
        }
    }
    GlobalFree(block);
    ComposeOneLoop(data, size);
    return 0;
}
