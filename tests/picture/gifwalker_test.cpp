// The GIF walker on streams built here field by field: recognition, the head, block kinds and
// lengths, and frame counts, including streams cut at every kind of place.
#include "picture/gifwalker.h"
#include "tests/picture/gifbuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test builds a stream with GifBuilder, attaches a GifWalker to it and checks one result:
// whether the signature is recognised, the screen descriptor and its global table, the kind and
// length of the block at the read position, sub-block chains, packed fields, or the number of
// frame groups. Attach must succeed before any block query. On success it leaves the read position
// just past the 13-byte head and its global table, and the block tests rely on this by placing
// each block at offset 13. A length of -1 means an unrecognised block, and 0 means one cut short
// by the end of the stream.
const std::vector<Rgb> fourColors{{0, 0, 0}, {255, 255, 255}, {255, 0, 128}, {0, 0, 255}};

// Takes the stream by value and truncates the copy to its first `length` bytes. Every caller
// passes a length below the size, so the copy is never padded.
Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// One counting case: the name printed on failure, the whole stream, and the number of frame groups
// the walker must report.
struct CountCase {
    const char* name;
    Bytes stream;
    UINT frames;
};

std::vector<CountCase> CountCases() {
    // Head without colours writes no global table, so the head is 13 bytes and the first block
    // starts at offset 13. The cut cases below count from there.
    const Bytes oneImage = GifBuilder().Head(4, 4).SolidImage(0, 0, 4, 4, 0).Trailer().bytes();
    const Bytes twoFrames = GifBuilder()
                                .Head(4, 4, fourColors)
                                .GraphicControl(0, 10)
                                .SolidImage(0, 0, 4, 4, 1)
                                .GraphicControl(0, 10)
                                .SolidImage(0, 0, 2, 2, 2)
                                .Trailer()
                                .bytes();
    // Everything but the trailer and the last byte of the second image's data chain.
    const Bytes secondImageCut = Cut(twoFrames, twoFrames.size() - 2);
    // In the cut cases, oneImage.size() - 1 is the head and first image without the trailer. The
    // number added is how much of the next block remains: 5 of the control's 8 bytes, 6 of the
    // descriptor's 10, or 9 of the plain-text head's 15. 13 + 10 + 5 keeps the whole descriptor
    // and 5 bytes of its 12-byte local table.
    return {
        {"one image without global table", oneImage, 1},
        {"looping block before the first frame is not a frame",
         GifBuilder()
             .Head(4, 4, fourColors)
             .Looping()
             .GraphicControl(0, 5)
             .SolidImage(0, 0, 4, 4, 1)
             .Trailer()
             .bytes(),
         1},
        {"comment between control and image belongs to the frame",
         GifBuilder()
             .Head(4, 4, fourColors)
             .GraphicControl(0, 5)
             .Comment("inside")
             .SolidImage(0, 0, 4, 4, 1)
             .Trailer()
             .bytes(),
         1},
        {"two controls before one image make one frame",
         GifBuilder()
             .Head(4, 4, fourColors)
             .GraphicControl(0, 5)
             .GraphicControl(2, 7)
             .SolidImage(0, 0, 4, 4, 1)
             .Trailer()
             .bytes(),
         1},
        {"plain text without control is a frame",
         GifBuilder().Head(4, 4, fourColors).PlainText("hi").Trailer().bytes(), 1},
        {"two frames", twoFrames, 2},
        {"no trailer: every image counts", Cut(twoFrames, twoFrames.size() - 1), 2},
        {"an image whose data runs past the end is not counted", secondImageCut, 1},
        {"unknown extension label 0x99 ends the count",
         GifBuilder()
             .Head(4, 4, fourColors)
             .SolidImage(0, 0, 4, 4, 1)
             .Raw({0x21, 0x99, 0x00})
             .SolidImage(0, 0, 4, 4, 2)
             .Trailer()
             .bytes(),
         1},
        {"control with nothing after it is no frame",
         GifBuilder()
             .Head(4, 4, fourColors)
             .SolidImage(0, 0, 4, 4, 1)
             .GraphicControl(0, 5)
             .Trailer()
             .bytes(),
         1},
        {"first image descriptor cut short",
         Cut(GifBuilder().Head(4, 4).SolidImage(0, 0, 4, 4, 0).bytes(), 13 + 4), 0},
        {"graphic control head cut short",
         Cut(GifBuilder()
                 .Head(4, 4)
                 .SolidImage(0, 0, 4, 4, 0)
                 .GraphicControl(0, 5)
                 .SolidImage(0, 0, 4, 4, 0)
                 .bytes(),
             oneImage.size() - 1 + 5),
         1},
        {"image descriptor cut short",
         Cut(GifBuilder().Head(4, 4).SolidImage(0, 0, 4, 4, 0).SolidImage(0, 0, 4, 4, 0).bytes(),
             oneImage.size() - 1 + 6),
         1},
        {"plain-text head cut short",
         Cut(GifBuilder().Head(4, 4).SolidImage(0, 0, 4, 4, 0).PlainText("abc").bytes(),
             oneImage.size() - 1 + 9),
         1},
        {"local table cut short",
         Cut(GifBuilder().Head(4, 4).SolidImage(0, 0, 4, 4, 0, fourColors).bytes(), 13 + 10 + 5),
         0},
        {"stray byte where a block should be",
         GifBuilder().Head(4, 4).Raw({0x00}).SolidImage(0, 0, 4, 4, 0).Trailer().bytes(), 0},
    };
}

// A case can only run if Attach accepts its stream, so every cut here falls after the head and
// global table.
TEST(GifWalker, CountsFrameGroups) {
    for (const CountCase& test : CountCases()) {
        GifWalker walker;
        ASSERT_TRUE(walker.Attach(test.stream.data(), static_cast<DWORD>(test.stream.size())))
            << test.name;
        EXPECT_EQ(walker.CountFrameGroups(), test.frames) << test.name;
        // Whatever happened, the walk stayed inside the stream.
        EXPECT_LE(walker.ReadPosition(), test.stream.size()) << test.name;
    }
}

TEST(GifWalker, RecognisesOnlyGif87aAndGif89a) {
    const struct {
        const char* signature;
        bool gif;
    } cases[] = {{"GIF89a", true},  {"GIF87a", true},  {"GIF88a", false},
                 {"GIF89b", false}, {"gif89a", false}, {"PNG89a", false}};
    for (const auto& test : cases) {
        // Empty colours and background 0 give a bare 13-byte head, so the cases differ only in the
        // six signature bytes. The "gif89a" case shows the comparison is case-sensitive.
        const Bytes stream = GifBuilder().Head(1, 1, {}, 0, test.signature).bytes();
        EXPECT_EQ(GifWalker::IsGifStream(stream.data(), static_cast<DWORD>(stream.size())),
                  test.gif)
            << test.signature;
    }
    // Five bytes, one short of a signature, so the check cannot match all six.
    const BYTE shortStream[] = {'G', 'I', 'F', '8', '9'};
    EXPECT_FALSE(GifWalker::IsGifStream(shortStream, sizeof shortStream));
}

TEST(GifWalker, GlobalTableLengthFromTheScreenDescriptor) {
    const struct {
        BYTE packed;
        DWORD tableBytes;
    } cases[] = {{0xF7, 768}, {0x80, 6}, {0x81, 12}, {0x70, 0}, {0x07, 0}};
    for (const auto& test : cases) {
        Bytes stream = GifBuilder().Head(2, 2).bytes();
        // Offset 10 is the packed byte after the six signature bytes and the two 16-bit screen
        // sizes. With its top bit set, the table holds 3 * 2^(n + 1) bytes, where n is the low
        // three bits: 0xF7 gives 3 * 256 = 768, 0x80 gives 6 and 0x81 gives 12. With the top bit
        // clear, 0x70 and 0x07 give no table whatever the other bits say.
        stream[10] = test.packed;
        // Zero-filled so the stream is exactly as long as head and table together; anything
        // shorter is refused.
        stream.resize(13 + test.tableBytes, 0);
        GifWalker walker;
        ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
        EXPECT_EQ(walker.GlobalTableBytes(), test.tableBytes) << int{test.packed};
        EXPECT_EQ(walker.ReadPosition(), 13 + test.tableBytes) << int{test.packed};
    }
}

TEST(GifWalker, RefusesAStreamShorterThanItsHeadOrItsTable) {
    const Bytes full = GifBuilder().Head(2, 2, fourColors).SolidImage(0, 0, 2, 2, 0).bytes();
    // 13 bytes of head and 12 of table.
    for (const std::size_t length : {6, 12, 13, 24}) {
        const Bytes stream = Cut(full, length);
        GifWalker walker;
        // Each cut is refused: 6 and 12 end inside the head, 13 has the head but no table, and 24
        // is one byte short of the table. A refused stream is not kept, so there is nothing to
        // walk.
        EXPECT_FALSE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size()))) << length;
        EXPECT_EQ(walker.Stream(), nullptr);
        EXPECT_FALSE(walker.SkipFrameBlocks());
    }
    GifWalker walker;
    // Exactly head and table, 25 bytes, is enough; the image that follows is not needed.
    EXPECT_TRUE(walker.Attach(full.data(), 25));
}

TEST(GifWalker, BackgroundColourFromTheGlobalTable) {
    constexpr COLORREF white = RGB(255, 255, 255);
    const struct {
        const char* name;
        Bytes stream;
        COLORREF expected;
    } cases[] = {
        {"entry 2 is FF 00 80", GifBuilder().Head(2, 2, fourColors, 2).bytes(), 0x8000FF},
        {"entry 1", GifBuilder().Head(2, 2, fourColors, 1).bytes(), white},
        {"entry 3", GifBuilder().Head(2, 2, fourColors, 3).bytes(), RGB(0, 0, 255)},
        {"index beyond a four-entry table", GifBuilder().Head(2, 2, fourColors, 4).bytes(), white},
        {"index 255 beyond the table", GifBuilder().Head(2, 2, {{9, 9, 9}, {1, 2, 3}}, 255).bytes(),
         white},
        {"no global table", GifBuilder().Head(2, 2, {}, 0).bytes(), white},
    };
    for (const auto& test : cases) {
        GifWalker walker;
        ASSERT_TRUE(walker.Attach(test.stream.data(), static_cast<DWORD>(test.stream.size())));
        // The argument comes back whenever the background index names no entry: index 4 of four
        // entries, 255 of two, or any index with no global table. A COLORREF keeps red in its low
        // byte, so the entry FF 00 80 reads as 0x8000FF.
        EXPECT_EQ(walker.GetBackgroundColor(white), test.expected) << test.name;
    }
}

TEST(GifWalker, ScreenSizeIsLittleEndian) {
    // Each 16-bit size is stored low byte first. The height 0xFEDC comes back as an unsigned
    // value, not sign-extended.
    const Bytes stream = GifBuilder().Head(0x1234, 0xFEDC).bytes();
    GifWalker walker;
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    EXPECT_EQ(walker.GetScreenSize().cx, 0x1234);
    EXPECT_EQ(walker.GetScreenSize().cy, 0xFEDC);
}

// The expected length is -1 for a block the walker cannot name and 0 for a named block cut short
// by the end of the stream.
struct BlockCase {
    const char* name;
    Bytes block;
    GifBlockType kind;
    LONG length;
};

TEST(GifWalker, TellsBlockKindsAndLengths) {
    // A length counts the introducer, the label, and every sub-block with its size byte, plus the
    // terminator. The two-part comment is 2 + 3 + 2 + 1 = 8, and the looping application block is
    // 2 + 12 + 4 + 1 = 19. The image is 10 descriptor bytes + 1 code-size byte + 2 + 1 = 14, and a
    // 0x80 packed byte adds a 6-byte local table, giving 20.
    const BlockCase cases[] = {
        {"empty comment", {0x21, 0xFE, 0x00}, BlockComment, 3},
        {"comment of 2 and 1 bytes", {0x21, 0xFE, 2, 'a', 'b', 1, 'c', 0}, BlockComment, 8},
        {"application", GifBuilder().Looping().bytes(), BlockApplication, 19},
        {"graphic control", GifBuilder().GraphicControl(2, 7).bytes(), BlockGraphicControl, 8},
        {"plain text", GifBuilder().PlainText("hey").bytes(), BlockPlainText, 15 + 5},
        {"image, no local table", {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00, 2, 1, 7, 0}, BlockImage, 14},
        {"image with a two-entry local table",
         {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 1, 2, 3, 4, 5, 6, 2, 1, 7, 0},
         BlockImage,
         20},
        {"trailer", {0x3B}, BlockTrailer, 1},
        {"unknown label", {0x21, 0x99, 0x00}, BlockUnrecognised, -1},
        {"unknown introducer", {0x00}, BlockUnrecognised, -1},
        {"lone introducer at the end", {0x21}, BlockUnrecognised, -1},
        {"comment chain cut", {0x21, 0xFE, 5, 'a'}, BlockComment, 0},
        {"chain without terminator", {0x21, 0xFE, 1, 'a'}, BlockComment, 0},
        {"graphic control cut", {0x21, 0xF9, 4, 0, 0}, BlockGraphicControl, 0},
        {"image descriptor cut", {0x2C, 0, 0, 0, 0, 1, 0}, BlockImage, 0},
        {"local table cut", {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x81, 1, 2, 3}, BlockImage, 0},
    };
    for (const BlockCase& test : cases) {
        // Head(1, 1) has no global table, so each block starts at offset 13 and is the last thing
        // in the stream.
        const Bytes stream = GifBuilder().Head(1, 1).Raw(test.block).bytes();
        GifWalker walker;
        ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
        EXPECT_EQ(walker.PeekBlockType(), test.kind) << test.name;
        EXPECT_EQ(walker.GetBlockLength(), test.length) << test.name;
        // A block that ends exactly at the end of the stream is skipped; no other is.
        EXPECT_EQ(walker.SkipBlock(), test.length > 0 ? TRUE : FALSE) << test.name;
        // A failed skip leaves the position at the block's start, offset 13.
        EXPECT_EQ(walker.ReadPosition(), 13u + (test.length > 0 ? test.length : 0)) << test.name;
    }
}

TEST(GifWalker, ChainLengthCountsEverySubBlockAndTheTerminator) {
    // From offset 13: a 3-byte sub-block, its terminator at 17, then a size byte of 255 at 18, the
    // last byte of the 19-byte stream.
    const Bytes stream = GifBuilder().Head(1, 1).Raw({3, 1, 2, 3, 0, 255}).bytes();
    GifWalker walker;
    ASSERT_TRUE(walker.Attach(stream.data(), static_cast<DWORD>(stream.size())));
    // 1 + 3 bytes for the sub-block, plus the 1-byte terminator.
    EXPECT_EQ(walker.GetSubBlockChainLength(13), 5);
    EXPECT_EQ(walker.GetSubBlockChainLength(17), 1);
    // 255 bytes announced, none there.
    EXPECT_EQ(walker.GetSubBlockChainLength(18), 0);
    // 19 is the end of the stream and 0xFFFFFFFF is far past it; both give 0.
    EXPECT_EQ(walker.GetSubBlockChainLength(19), 0);
    EXPECT_EQ(walker.GetSubBlockChainLength(0xFFFFFFFF), 0);
}

TEST(GifWalker, PackedFields) {
    // The screen descriptor's packed byte is at index 4: flag 1, bits 010, sort 1, size 011. Field
    // 1 reads 3 from bits 010, one more than stored, while field 3 returns the size bits as they
    // are. Index 9 is past the fields and returns the whole byte.
    const BYTE screen[7] = {0, 0, 0, 0, 0b1'010'1'011, 0, 0};
    EXPECT_EQ(GetPackedField(GifScreenDescriptor{screen}, 0), 1u);
    EXPECT_EQ(GetPackedField(GifScreenDescriptor{screen}, 1), 3u);
    EXPECT_EQ(GetPackedField(GifScreenDescriptor{screen}, 2), 1u);
    EXPECT_EQ(GetPackedField(GifScreenDescriptor{screen}, 3), 3u);
    EXPECT_EQ(GetPackedField(GifScreenDescriptor{screen}, 9), 0b1'010'1'011u);
    // The image descriptor's packed byte sits at index 9, after the introducer and four 16-bit
    // values. It says no local table, interlaced, unsorted, size 5.
    const BYTE image[10] = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0b0'1'0'00'101};
    EXPECT_EQ(GetPackedField(GifImageDescriptor{image}, 0), 0u);
    EXPECT_EQ(GetPackedField(GifImageDescriptor{image}, 1), 1u);
    EXPECT_EQ(GetPackedField(GifImageDescriptor{image}, 2), 0u);
    EXPECT_EQ(GetPackedField(GifImageDescriptor{image}, 3), 5u);
    // The control's packed byte follows the introducer, label and size byte: disposal 011, then
    // two set flags. With only three fields, index 3 already returns the whole byte.
    const BYTE control[8] = {0x21, 0xF9, 4, 0b000'011'1'1, 0, 0, 0, 0};
    EXPECT_EQ(GetPackedField(GifGraphicControl{control}, 0), 3u);
    EXPECT_EQ(GetPackedField(GifGraphicControl{control}, 1), 1u);
    EXPECT_EQ(GetPackedField(GifGraphicControl{control}, 2), 1u);
    EXPECT_EQ(GetPackedField(GifGraphicControl{control}, 3), 0b000'011'1'1u);
}

TEST(GifWalker, WithoutAStreamNothingMoves) {
    // Never attached, so there is no stream: both skips fail, the block reads as unrecognised, and
    // no frame comes out.
    GifWalker walker;
    EXPECT_FALSE(walker.SkipBlock());
    EXPECT_FALSE(walker.SkipFrameBlocks());
    EXPECT_EQ(walker.PeekBlockType(), BlockUnrecognised);
    DWORD length = 0;
    UINT delay = 0;
    SIZE size{};
    POINT offset{};
    UINT disposal = 0;
    EXPECT_EQ(walker.ExtractNextFrame(length, delay, size, offset, disposal), nullptr);
}

} // namespace
