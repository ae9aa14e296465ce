// Cutting frame groups into standalone GIFs: the exact bytes of each cut, and what the cut
// reports of the frame.
#include "picture/gifwalker.h"
#include "tests/picture/gifbuilder.h"

#include <gtest/gtest.h>

namespace {

// Four colours, so TableExponent(4) is 1 and Head writes a four-entry global table; index 2 is the
// background index used by the first test.
const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
// Two colours give exponent 0, so the local table is exactly two entries and needs no padding.
const std::vector<Rgb> localPalette{{10, 20, 30}, {40, 50, 60}};

// Each output starts at a sentinel (12345 or -7) so a test can tell an output ExtractNextFrame
// left alone from one it wrote; the third frame of the first test relies on this.
struct Cut {
    Bytes bytes;
    UINT delay = 12345;
    SIZE size{-7, -7};
    POINT offset{-7, -7};
    UINT disposal = 12345;
};

// The next cut, or nothing (an empty Bytes) when the walker has none.
Cut NextCut(GifWalker& walker) {
    Cut cut;
    DWORD length = 0;
    // A null block means the walker has no further complete group; the cut then keeps its empty
    // bytes and its sentinels.
    HGLOBAL block = walker.ExtractNextFrame(length, cut.delay, cut.size, cut.offset, cut.disposal);
    if (block == nullptr) {
        return cut;
    }
    // The reported length must match the allocated block's size exactly, not merely fit inside it.
    EXPECT_EQ(GlobalSize(block), length);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    cut.bytes.assign(bytes, bytes + length);
    GlobalUnlock(block);
    // NextCut owns the returned block: it copies the bytes out and frees the block before
    // returning.
    GlobalFree(block);
    return cut;
}

TEST(FrameCutter, EachFrameGroupBecomesAStandaloneGif) {
    // Application extension (not copied), a frame of control + comment + image with a local
    // table, a frame without control, a frame of control + plain text.
    const Bytes stream = GifBuilder()
                             .Head(20, 10, palette, 2)
                             .Looping()
                             .GraphicControl(3, 25, 1)
                             .Comment("first")
                             .SolidImage(2, 3, 5, 4, 1, localPalette)
                             .SolidImage(0, 0, 20, 10, 3)
                             .GraphicControl(2, 0)
                             .PlainText("text")
                             .Trailer()
                             .bytes();
    GifWalker walker;
    // The looping block is not a frame group, so three groups are counted from four top-level
    // blocks.
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    ASSERT_EQ(walker.CountFrameGroups(), 3u);
    // Cutting then starts from the first block again.
    walker.RewindBlocks();

    const Cut first = NextCut(walker);
    // The cut repeats the source's header with its global table, keeps only this group's blocks in
    // their order, and ends with a trailer of its own.
    EXPECT_EQ(first.bytes, GifBuilder()
                               .Head(20, 10, palette, 2)
                               .GraphicControl(3, 25, 1)
                               .Comment("first")
                               .SolidImage(2, 3, 5, 4, 1, localPalette)
                               .Trailer()
                               .bytes());
    // GraphicControl takes (disposal, delay, transparentIndex), so (3, 25, 1) gives delay 25 and
    // disposal 3.
    EXPECT_EQ(first.delay, 25u);
    EXPECT_EQ(first.disposal, 3u);
    // Size and offset come from the image descriptor: SolidImage(2, 3, 5, 4, ...) puts a 5 x 4
    // image at left 2, top 3.
    EXPECT_EQ(first.size.cx, 5);
    EXPECT_EQ(first.size.cy, 4);
    EXPECT_EQ(first.offset.x, 2);
    EXPECT_EQ(first.offset.y, 3);

    const Cut second = NextCut(walker);
    EXPECT_EQ(second.bytes,
              GifBuilder().Head(20, 10, palette, 2).SolidImage(0, 0, 20, 10, 3).Trailer().bytes());
    // A group without a control extension reports a delay of 0xFFFFFFFF and disposal 0.
    EXPECT_EQ(second.delay, 0xFFFFFFFFu);
    EXPECT_EQ(second.disposal, 0u);
    EXPECT_EQ(second.size.cx, 20);
    EXPECT_EQ(second.offset.y, 0);

    // A plain-text frame sets neither size nor position.
    const Cut third = NextCut(walker);
    EXPECT_EQ(third.bytes, GifBuilder()
                               .Head(20, 10, palette, 2)
                               .GraphicControl(2, 0)
                               .PlainText("text")
                               .Trailer()
                               .bytes());
    // A delay of 0 is reported as 0, unlike the missing-control case above.
    EXPECT_EQ(third.delay, 0u);
    EXPECT_EQ(third.disposal, 2u);
    EXPECT_EQ(third.size.cx, -7);
    EXPECT_EQ(third.offset.x, -7);

    EXPECT_TRUE(NextCut(walker).bytes.empty());
    // The walker stops on the trailer byte, one short of the stream's end.
    EXPECT_EQ(walker.ReadPosition(), stream.size() - 1);
}

TEST(FrameCutter, NoGlobalTableMeansNoneIsCopied) {
    // A Head without a table writes packed byte 0x70, whose global-table flag is clear, so the cut
    // has no table to repeat.
    const Bytes stream = GifBuilder()
                             .Head(3, 3)
                             .GraphicControl(1, 4)
                             .SolidImage(0, 0, 3, 3, 0, localPalette)
                             .bytes();
    GifWalker walker;
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    const Cut cut = NextCut(walker);
    // With one group and no trailer in the source, the cut is the whole stream plus a trailer
    // byte.
    Bytes expected = stream;
    expected.push_back(0x3B);
    EXPECT_EQ(cut.bytes, expected);
}

TEST(FrameCutter, AGroupCutShortGivesNoFrame) {
    Bytes stream = GifBuilder()
                       .Head(3, 3, palette)
                       .GraphicControl(0, 4)
                       .SolidImage(0, 0, 3, 3, 1)
                       .GraphicControl(0, 4)
                       .SolidImage(0, 0, 3, 3, 2)
                       .bytes();
    // Dropping the last byte removes the second image's block terminator, leaving that group
    // incomplete.
    stream.pop_back();
    GifWalker walker;
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    EXPECT_FALSE(NextCut(walker).bytes.empty());
    // The complete first group still cuts; the truncated second yields no block.
    EXPECT_TRUE(NextCut(walker).bytes.empty());
}

} // namespace
