// Composing frames in an offscreen buffer: drawing, transparency, disposal methods 2 and 3,
// the clear at the end of a loop, the waits, and what each step reports as changed.
#include "picture/framecomposer.h"
#include "tests/picture/picturetesting.h"

#include <gtest/gtest.h>

namespace {

// Every buffer starts in this colour, and ExpectPixels expects it wherever no layer covers a
// pixel.
constexpr COLORREF background = RGB(240, 240, 240);
const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};
// This is the logical screen of every frame's GIF and the size of each buffer the tests compose
// into.
constexpr int screenWidth = 10;
constexpr int screenHeight = 8;

// A frame as the frame list makes it: the standalone GIF of one image, decoded.
GifFrame MakeFrame(int left, int top, int width, int height, BYTE index, UINT disposal,
                   UINT delay = 10, int transparent = -1, std::vector<BYTE> indices = {}) {
    // Without explicit indices the frame is one solid colour; when indices are given, `index` is
    // ignored, as the transparency test relies on.
    if (indices.empty()) {
        indices.assign(static_cast<std::size_t>(width) * height, index);
    }
    const Bytes stream = GifBuilder()
                             .Head(screenWidth, screenHeight, palette)
                             .GraphicControl(disposal, delay, transparent)
                             .Image(left, top, width, height, indices)
                             .Trailer()
                             .bytes();
    // Size and offset repeat the image descriptor written above, so the frame agrees with its own
    // GIF.
    GifFrame frame;
    frame.picture = LoadPictureOf(stream);
    EXPECT_TRUE(frame.picture);
    frame.size = {width, height};
    frame.offset = {left, top};
    frame.delay = delay;
    frame.disposal = disposal;
    return frame;
}

// Every pixel of the buffer against a picture of rectangles painted in order.
struct Paint {
    RECT rect;
    COLORREF color;
};
// Paints the layers over the background in order to get each pixel's expected colour, so a later
// layer wins where layers overlap. Mismatches are counted and reported once per step.
void ExpectPixels(const Surface& buffer, const std::vector<Paint>& layers, const char* step) {
    int wrong = 0;
    for (int y = 0; y < buffer.Height(); ++y) {
        for (int x = 0; x < buffer.Width(); ++x) {
            COLORREF expected = background;
            for (const Paint& layer : layers) {
                // Edges are half-open: right and bottom lie just outside the layer.
                if (x >= layer.rect.left && x < layer.rect.right && y >= layer.rect.top &&
                    y < layer.rect.bottom) {
                    expected = layer.color;
                }
            }
            wrong += buffer.GetPixel(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0) << step;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 200, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Plays one loop by hand, in the order draw, dispose, advance, for each frame.
TEST(FrameComposer, DisposalMethodsOverAPlayedLoop) {
    std::vector<GifFrame> frames;
    // The last argument is the disposal method the frame carries.
    frames.push_back(MakeFrame(0, 0, 10, 8, 1, 1)); // red everywhere, kept
    frames.push_back(MakeFrame(2, 2, 4, 3, 2, 2));  // green, then background
    frames.push_back(MakeFrame(5, 4, 5, 4, 3, 3));  // blue, then what was under it
    frames.push_back(MakeFrame(1, 1, 2, 2, 2, 0));  // green, kept until the loop ends
    Surface buffer = Filled(screenWidth, screenHeight, background);
    FrameComposer composer;
    UINT index = 0;
    bool drawn = false;

    // DrawFrame reports the rectangle it changed, here the whole 10 by 8 buffer.
    EXPECT_TRUE(SameRect(composer.DrawFrame(buffer, frames[0], drawn), {0, 0, 10, 8}));
    EXPECT_TRUE(drawn);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}}, "frame 0");
    // Disposal 1 leaves the frame in place and reports nothing changed.
    EXPECT_TRUE(SameRect(composer.DisposeFrame(buffer, frames[0], background), {0, 0, 0, 0}));
    composer.Advance(buffer, index, frames.size(), background);

    composer.DrawFrame(buffer, frames[1], drawn);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{2, 2, 6, 5}, green}}, "frame 1");
    // Disposal 2 reports the frame's own rectangle: offset 2,2 plus size 4 by 3 gives 2,2 to 6,5.
    EXPECT_TRUE(SameRect(composer.DisposeFrame(buffer, frames[1], background), {2, 2, 6, 5}));
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{2, 2, 6, 5}, background}}, "frame 1 disposed");
    composer.Advance(buffer, index, frames.size(), background);

    composer.DrawFrame(buffer, frames[2], drawn);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{2, 2, 6, 5}, background}, {{5, 4, 10, 8}, blue}},
                 "frame 2");
    // Restoring brings back what lay under the blue. Pixel 5,4 was background after frame 1's
    // disposal and returns to background; the rest goes back to red.
    EXPECT_TRUE(SameRect(composer.DisposeFrame(buffer, frames[2], background), {5, 4, 10, 8}));
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{2, 2, 6, 5}, background}}, "frame 2 restored");
    composer.Advance(buffer, index, frames.size(), background);

    composer.DrawFrame(buffer, frames[3], drawn);
    composer.DisposeFrame(buffer, frames[3], background);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{2, 2, 6, 5}, background}, {{1, 1, 3, 3}, green}},
                 "frame 3");
    // Three advances moved the index from 0 to 3, the last frame.
    EXPECT_EQ(index, 3u);
    // After the last frame the whole buffer goes back to the background.
    EXPECT_TRUE(
        SameRect(composer.Advance(buffer, index, frames.size(), background), {0, 0, 10, 8}));
    // Past the last frame the advance wraps to 0 and reports the whole buffer as changed.
    EXPECT_EQ(index, 0u);
    ExpectPixels(buffer, {}, "loop cleared");
}

TEST(FrameComposer, TransparentPixelsShowWhatIsUnder) {
    // A 3 x 1 frame whose middle pixel is the transparent index 0.
    const GifFrame under = MakeFrame(0, 0, 10, 8, 3, 1);
    // Index 0 is both the transparent index and the middle pixel's value, so only columns 4 and 6
    // turn red and column 5 keeps the blue.
    const GifFrame over = MakeFrame(4, 4, 3, 1, 0, 1, 10, 0, {1, 0, 1});
    Surface buffer = Filled(screenWidth, screenHeight, background);
    FrameComposer composer;
    bool drawn = false;
    composer.DrawFrame(buffer, under, drawn);
    composer.DrawFrame(buffer, over, drawn);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, blue}, {{4, 4, 5, 5}, red}, {{6, 4, 7, 5}, red}},
                 "transparent middle");
}

TEST(FrameComposer, RestoringAFramePartlyOffTheBuffer) {
    const GifFrame base = MakeFrame(0, 0, 10, 8, 1, 1);
    // Reaches 6 pixels past the right edge and 2 below.
    const GifFrame wide = MakeFrame(7, 6, 9, 4, 3, 3);
    Surface buffer = Filled(screenWidth, screenHeight, background);
    FrameComposer composer;
    bool drawn = false;
    composer.DrawFrame(buffer, base, drawn);
    // The frame is clipped to the buffer: 7 + 9 = 16 is cut to 10, and 6 + 4 = 10 is cut to 8.
    EXPECT_TRUE(SameRect(composer.DrawFrame(buffer, wide, drawn), {7, 6, 10, 8}));
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{7, 6, 10, 8}, blue}}, "drawn clipped");
    // Only the clipped part is restored, red again.
    EXPECT_TRUE(SameRect(composer.DisposeFrame(buffer, wide, background), {7, 6, 10, 8}));
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}}, "restored");
}

TEST(FrameComposer, APendingDisposalCompletesTheFrameShownAtTheStop) {
    const GifFrame base = MakeFrame(0, 0, 10, 8, 1, 1);
    const GifFrame saved = MakeFrame(0, 0, 3, 3, 2, 3);
    const GifFrame cleared = MakeFrame(5, 5, 2, 2, 3, 2);
    Surface buffer = Filled(screenWidth, screenHeight, background);
    FrameComposer composer;
    bool drawn = false;
    composer.DrawFrame(buffer, base, drawn);
    composer.DrawFrame(buffer, saved, drawn);
    composer.DrawFrame(buffer, cleared, drawn);
    // Stopped while both showed; resuming completes each one's disposal.
    composer.ApplyPendingDisposal(buffer, saved, background);
    composer.ApplyPendingDisposal(buffer, cleared, background);
    ExpectPixels(buffer, {{{0, 0, 10, 8}, red}, {{5, 5, 7, 7}, background}}, "completed");
    // A saved area is restored once only.
    composer.DrawFrame(buffer, base, drawn);
    // The first restore used up the saved area, so a second call changes nothing and reports an
    // empty rectangle.
    EXPECT_TRUE(SameRect(composer.ApplyPendingDisposal(buffer, saved, background), {0, 0, 0, 0}));
}

TEST(FrameComposer, WaitsFollowTheFrameDelay) {
    const struct {
        UINT delay;
        UINT milliseconds;
    } cases[] = {{0, 100}, {4, 100}, {5, 50}, {100, 1000}, {6000, 60000}, {noFrameDelay, 100}};
    for (const auto& test : cases) {
        GifFrame frame;
        frame.delay = test.delay;
        EXPECT_EQ(FrameComposer::WaitMilliseconds(frame), test.milliseconds) << test.delay;
    }
}

TEST(FrameComposer, AFrameWithoutPictureDrawsNothing) {
    GifFrame empty;
    empty.size = {4, 4};
    Surface buffer = Filled(screenWidth, screenHeight, background);
    FrameComposer composer;
    // It starts true so the test sees DrawFrame set it to false.
    bool drawn = true;
    EXPECT_TRUE(SameRect(composer.DrawFrame(buffer, empty, drawn), {0, 0, 0, 0}));
    EXPECT_FALSE(drawn);
    ExpectPixels(buffer, {}, "untouched");
}

} // namespace
