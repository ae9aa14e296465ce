// The memory budget against streams built to cost far more than they seem to: images hidden
// from the walk, saved areas under frames, and many frames each with a colour table of its
// own. Each is charged with what is actually decoded and held, and refused past the budget.
#include "picture/framelist.h"
#include "picture/gifwalker.h"
#include "tests/picture/picturetesting.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

const std::vector<Rgb> grey{{0, 0, 0}, {128, 128, 128}};

bool Decode(const Bytes& bytes, DecodedPicture& result, const PictureBudget& budget = generous) {
    return DecodePictureStream(bytes.data(), static_cast<DWORD>(bytes.size()), 96, 96, budget,
                               result);
}

// A frame group that the walk and a decoder read differently. Its graphic control extension
// declares 17 bytes of data; the walk takes every such extension as 8 bytes, a decoder honours
// the size:
//   21 F9 11                       extension, 17 bytes of data follow
//   04 0A 00 00 00                 packed (disposal 1), delay 10, transparent index, 0
//   2C 0000 0000 0100 0100 00      the walk's image: 1 x 1 at (0, 0)
//   02                             its LZW minimum code size
//   0C                             the 17th byte of data; to the walk, a first data sub-block
//                                  of 12 bytes:
//   00                               the decoder's extension terminator,
//   2C ... (10 bytes)                the decoder's image descriptor, width x height,
//   code size                        its LZW minimum code size;
//   sub-blocks... 00               the image's data chain, which both read alike from here on.
Bytes HiddenImageFrame(int width, int height) {
    const Bytes walkersView{0x21, 0xF9, 0x11, 0x04, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                            0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x0C, 0x00};
    return GifBuilder().Raw(walkersView).SolidImage(0, 0, width, height, 1).bytes();
}

Bytes HiddenImages(int frames, int width, int height) {
    GifBuilder builder;
    builder.Head(1, 1, grey);
    for (int i = 0; i < frames; ++i) {
        builder.Raw(HiddenImageFrame(width, height));
    }
    return builder.Trailer().bytes();
}

// The pixels of every image giflib reads in the stream: what a decoder makes of it.
std::size_t GiflibPixels(const Bytes& bytes) {
    struct Reader {
        const Bytes* bytes;
        std::size_t position;
    } reader{&bytes, 0};
    const auto read = [](GifFileType* gif, GifByteType* buffer, int count) {
        auto* from = static_cast<Reader*>(gif->UserData);
        const std::size_t taken =
            std::min<std::size_t>(count, from->bytes->size() - from->position);
        std::memcpy(buffer, from->bytes->data() + from->position, taken);
        from->position += taken;
        return static_cast<int>(taken);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read, &error);
    if (gif == nullptr) {
        return 0;
    }
    DGifSlurp(gif);
    std::size_t pixels = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        pixels += static_cast<std::size_t>(gif->SavedImages[i].ImageDesc.Width) *
                  gif->SavedImages[i].ImageDesc.Height;
    }
    DGifCloseFile(gif, &error);
    return pixels;
}

TEST(PictureBudget, ChargesWhatIsDecodedNotWhatTheWalkMeasured) {
    const Bytes stream = HiddenImages(3, 200, 150);
    // The two readings: the walk sees three 1 x 1 frames, giflib three 200 x 150 images.
    GifWalker walker;
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    ASSERT_EQ(walker.CountFrameGroups(), 3u);
    ASSERT_EQ(GiflibPixels(stream), std::size_t{3 * 200 * 150});

    DecodedPicture decoded;
    ASSERT_TRUE(Decode(stream, decoded));
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(decoded.frames[0].size.cx, 1) << "the frame keeps the walk's place and size";
    EXPECT_GE(decoded.heldBytes, GiflibPixels(stream));

    // Room for the walk's three pixels many times over, not for the decoded images.
    DecodedPicture refused;
    EXPECT_FALSE(Decode(stream, refused, {GiflibPixels(stream)}));
    EXPECT_TRUE(refused.frames.empty());
    // A still GIF of one such group is charged alike.
    const Bytes still = HiddenImages(1, 200, 150);
    EXPECT_FALSE(Decode(still, refused, {200 * 150}));
    EXPECT_TRUE(Decode(still, refused, {decoded.heldBytes}));
}

// Frames on a 40 x 30 screen: (left, top, width, height).
Bytes FramesWithDisposal(UINT disposal, const std::vector<RECT>& frames) {
    GifBuilder builder;
    builder.Head(40, 30, grey);
    for (const RECT& frame : frames) {
        builder.GraphicControl(disposal, 10)
            .SolidImage(frame.left, frame.top, frame.right, frame.bottom, 1);
    }
    return builder.Trailer().bytes();
}

TEST(PictureBudget, ChargesTheLargestAreaSavedUnderAFrame) {
    const struct {
        const char* name;
        std::vector<RECT> frames;
        std::size_t savedPixels;
    } cases[] = {
        {"the whole screen", {{0, 0, 40, 30}, {0, 0, 10, 10}}, 40 * 30},
        {"the part on the screen", {{30, 20, 20, 20}, {0, 0, 5, 5}}, 10 * 10},
        {"the largest of several", {{0, 0, 5, 5}, {0, 0, 20, 10}, {0, 0, 10, 10}}, 20 * 10},
        {"a frame wholly off the screen", {{50, 40, 8, 8}, {0, 0, 2, 3}}, 2 * 3},
    };
    for (const auto& test : cases) {
        DecodedPicture kept;
        DecodedPicture restored;
        ASSERT_TRUE(Decode(FramesWithDisposal(1, test.frames), kept)) << test.name;
        ASSERT_TRUE(Decode(FramesWithDisposal(3, test.frames), restored)) << test.name;
        // Four bytes a pixel, as the buffer it is copied from.
        EXPECT_EQ(restored.heldBytes - kept.heldBytes, test.savedPixels * 4) << test.name;
        DecodedPicture refused;
        EXPECT_FALSE(Decode(FramesWithDisposal(3, test.frames), refused, {kept.heldBytes}))
            << test.name;
    }
}

// 1 x 1 frames, each with a two-entry local table of colours of its own.
Bytes TinyFramesWithTables(int frames) {
    GifBuilder builder;
    builder.Head(1, 1);
    for (int i = 0; i < frames; ++i) {
        const Rgb own{static_cast<BYTE>(i), static_cast<BYTE>(i >> 8), 7};
        builder.SolidImage(0, 0, 1, 1, 0, {own, {255, 255, 255}});
    }
    return builder.Trailer().bytes();
}

TEST(PictureBudget, ChargesEveryFramesRecordAndColourMap) {
    constexpr int frames = 2000;
    const Bytes stream = TinyFramesWithTables(frames);
    DecodedPicture decoded;
    ASSERT_TRUE(Decode(stream, decoded));
    ASSERT_EQ(decoded.frames.size(), std::size_t{frames});
    // Each frame holds its record, its picture and its own palette: far more than its one
    // pixel, and far less than a palette of 256 entries (a kilobyte) would cost.
    EXPECT_GE(decoded.heldBytes, frames * (sizeof(GifFrame) + 2 * 4 + 1));
    EXPECT_LT(decoded.heldBytes, std::size_t{frames} * 1024);
    DecodedPicture refused;
    EXPECT_FALSE(Decode(stream, refused, {decoded.heldBytes - 1}));
    // Each frame still shows its own colour.
    Surface target(1, 1);
    for (const int index : {0, 1, 999, frames - 1}) {
        ASSERT_EQ(RenderWhole(*decoded.frames[index].picture, target, 0, 0, 1, 1), S_OK);
        EXPECT_EQ(target.GetPixel(0, 0),
                  RGB(static_cast<BYTE>(index), static_cast<BYTE>(index >> 8), 7));
    }
}

TEST(PictureBudget, AColourMapIsKeptAtItsOwnSize) {
    // A two-entry table; indices beyond it show black, and a transparent index beyond it
    // leaves the target as it was.
    const std::vector<BYTE> indices{0, 1, 2, 3, 5};
    const Bytes small = GifBuilder()
                            .Head(5, 1)
                            .GraphicControl(0, 0, 5)
                            .Image(0, 0, 5, 1, indices, {{10, 10, 10}, {20, 20, 20}})
                            .Trailer()
                            .bytes();
    IPicture* picture = nullptr;
    std::size_t smallBytes = 0;
    ASSERT_EQ(OleLoadPictureWithin(small.data(), small.size(), 1 << 20, &picture, smallBytes),
              S_OK);
    const PicturePtr owned(picture);
    Surface target = Filled(5, 1, RGB(255, 0, 255));
    ASSERT_EQ(RenderWhole(*owned, target, 0, 0, 5, 1), S_OK);
    const COLORREF expected[] = {RGB(10, 10, 10), RGB(20, 20, 20), 0, 0, RGB(255, 0, 255)};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(target.GetPixel(x, 0), expected[x]) << x;
    }

    std::vector<Rgb> full(256, Rgb{1, 2, 3});
    const Bytes large = GifBuilder().Head(5, 1).Image(0, 0, 5, 1, indices, full).Trailer().bytes();
    std::size_t largeBytes = 0;
    ASSERT_EQ(OleLoadPictureWithin(large.data(), large.size(), 1 << 20, &picture, largeBytes),
              S_OK);
    picture->Release();
    EXPECT_GE(largeBytes, smallBytes + 250 * 4) << "a full table costs a kilobyte, a small one not";
    // Refused when it would hold a byte more than allowed, before anything is made.
    EXPECT_EQ(
        OleLoadPictureWithin(large.data(), large.size(), largeBytes - 1, &picture, largeBytes),
        E_OUTOFMEMORY);
    EXPECT_EQ(picture, nullptr);
}

} // namespace
