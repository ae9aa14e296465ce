// From a stream to decoded pictures: the three outcomes, what each frame keeps, and the memory
// budget, tried with budgets small enough to reach with a few pixels.
#include "picture/framelist.h"
#include "tests/picture/picturetesting.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace {

// Index 2 is (0, 200, 0), which the still test expects as the background colour.
const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};

// The same resolution is passed for both axes; the default budget is `generous`.
bool Decode(const Bytes& bytes, DecodedPicture& result, const PictureBudget& budget = generous,
            int dotsPerInch = 96) {
    return DecodePictureStream(bytes.data(), static_cast<DWORD>(bytes.size()), dotsPerInch,
                               dotsPerInch, budget, result);
}

// Three 6 x 6 frames: 108 pixels together.
Bytes ThreeSmallFrames() {
    // The first frame has disposal 2 and delay 0, the second has no control extension, and the
    // third has disposal 3 and delay 7.
    return GifBuilder()
        .Head(6, 6, palette)
        .GraphicControl(2, 0)
        .SolidImage(0, 0, 6, 6, 1)
        .SolidImage(0, 0, 6, 6, 2)
        .GraphicControl(3, 7)
        .SolidImage(0, 0, 6, 6, 3)
        .Trailer()
        .bytes();
}

TEST(FrameList, EachFrameKeepsItsDelayDisposalAndPlace) {
    DecodedPicture result;
    ASSERT_TRUE(Decode(ThreeSmallFrames(), result));
    EXPECT_TRUE(result.gif);
    EXPECT_FALSE(result.still);
    ASSERT_EQ(result.frames.size(), 3u);
    EXPECT_EQ(result.frames[0].delay, 0u) << "a delay of 0 is kept as 0";
    EXPECT_EQ(result.frames[0].disposal, 2u);
    // A frame with no control extension gets noFrameDelay and disposal 0.
    EXPECT_EQ(result.frames[1].delay, noFrameDelay);
    EXPECT_EQ(result.frames[1].disposal, 0u);
    EXPECT_EQ(result.frames[2].delay, 7u);
    EXPECT_EQ(result.frames[2].disposal, 3u);
    for (const GifFrame& frame : result.frames) {
        EXPECT_TRUE(frame.picture);
        EXPECT_EQ(frame.size.cx, 6);
    }
}

TEST(FrameList, TheBudgetIsCountedBeforeDecoding) {
    DecodedPicture whole;
    ASSERT_TRUE(Decode(ThreeSmallFrames(), whole));
    // At least the 6 x 6 buffer at four bytes a pixel and three frames of 36 indices each.
    ASSERT_GE(whole.heldBytes, std::size_t{36 * 4 + 3 * 36});
    // The cases show the budget is inclusive: exactly heldBytes decodes, one byte less fails, and
    // 143 bytes cannot even hold the 6 x 6 four-byte buffer.
    const struct {
        const char* name;
        PictureBudget budget;
        bool decodes;
    } cases[] = {
        {"exactly what the picture holds", {whole.heldBytes}, true},
        {"one byte too few", {whole.heldBytes - 1}, false},
        {"not even the buffer", {36 * 4 - 1}, false},
    };
    for (const auto& test : cases) {
        DecodedPicture result;
        EXPECT_EQ(Decode(ThreeSmallFrames(), result, test.budget), test.decodes) << test.name;
        // A refused budget leaves no frames behind, not a partial list.
        EXPECT_EQ(result.frames.empty(), !test.decodes) << test.name;
    }
    // A still GIF's one image is counted too, at its own size beyond the screen's.
    const Bytes wideImage =
        GifBuilder().Head(4, 4, palette).SolidImage(0, 0, 10, 10, 1).Trailer().bytes();
    DecodedPicture still;
    ASSERT_TRUE(Decode(wideImage, still));
    // With a 4 x 4 screen and a 10 x 10 image, this is 16 * 4 + 100 = 164 bytes at least.
    EXPECT_GE(still.heldBytes, std::size_t{16 * 4 + 100});
    DecodedPicture result;
    // The still's threshold is just as exact as the animated one's.
    EXPECT_FALSE(Decode(wideImage, result, {still.heldBytes - 1}));
    EXPECT_TRUE(Decode(wideImage, result, {still.heldBytes}));
}

TEST(FrameList, AFrameTheLoaderRefusesIsDropped) {
    // The second image has width 0; it is dropped and the other two frames stay in order.
    const Bytes stream = GifBuilder()
                             .Head(6, 6, palette)
                             .SolidImage(0, 0, 6, 6, 1)
                             .SolidImage(0, 0, 0, 6, 2)
                             .SolidImage(1, 2, 3, 4, 3)
                             .Trailer()
                             .bytes();
    DecodedPicture result;
    ASSERT_TRUE(Decode(stream, result));
    ASSERT_EQ(result.frames.size(), 2u);
    // The surviving second frame is the one placed at (1, 2) with size 3 x 4.
    EXPECT_EQ(result.frames[1].offset.x, 1);
    EXPECT_EQ(result.frames[1].offset.y, 2);
    EXPECT_EQ(result.frames[1].size.cy, 4);
}

TEST(FrameList, AGifOfOneImageIsAStillAtTheScreensSize) {
    // The comment and the control extension do not make a frame: one image still gives a still.
    const Bytes stream = GifBuilder()
                             .Head(20, 10, palette, 2)
                             .Comment("before")
                             .GraphicControl(0, 9)
                             .SolidImage(3, 4, 5, 2, 1)
                             .Trailer()
                             .bytes();
    DecodedPicture result;
    ASSERT_TRUE(Decode(stream, result));
    EXPECT_TRUE(result.still);
    EXPECT_TRUE(result.frames.empty());
    EXPECT_EQ(result.size.cx, 20);
    EXPECT_EQ(result.size.cy, 10);
    // Background index 2 in `palette` resolves to RGB(0, 200, 0).
    EXPECT_EQ(result.background, RGB(0, 200, 0));
    // The still's rectangle is the image's place: left 3, top 4, right 3 + 5 = 8, bottom 4 + 2 =
    // 6.
    EXPECT_EQ(result.stillRect.left, 3);
    EXPECT_EQ(result.stillRect.top, 4);
    EXPECT_EQ(result.stillRect.right, 8);
    EXPECT_EQ(result.stillRect.bottom, 6);
}

TEST(FrameList, AnotherFormatTakesItsSizeAtTheDisplaysResolution) {
    // A 96 x 48 opaque BMP made with gdk-pixbuf, so the stream is not a GIF.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 96, 48);
    gdk_pixbuf_fill(pixbuf, 0xFF000000);
    gchar* buffer = nullptr;
    gsize size = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "bmp", nullptr, nullptr));
    const Bytes bmp(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(pixbuf);
    // 2540 x 1270 HIMETRIC: an inch by half an inch.
    const struct {
        int dotsPerInch;
        LONG width;
        LONG height;
    } cases[] = {{96, 96, 48}, {192, 192, 96}, {120, 120, 60}};
    for (const auto& test : cases) {
        DecodedPicture result;
        ASSERT_TRUE(Decode(bmp, result, generous, test.dotsPerInch));
        EXPECT_FALSE(result.gif);
        EXPECT_EQ(result.size.cx, test.width);
        EXPECT_EQ(result.size.cy, test.height);
    }
}

TEST(FrameList, NothingDecodable) {
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"empty", {}},
        {"GIF without frames", GifBuilder().Head(4, 4, palette).Trailer().bytes()},
        {"GIF of one plain-text frame", GifBuilder().Head(4, 4, palette).PlainText("a").bytes()},
        {"text", Bytes{'a', 'b', 'c'}},
    };
    for (const auto& test : cases) {
        DecodedPicture result;
        EXPECT_FALSE(Decode(test.stream, result)) << test.name;
    }
}

} // namespace
