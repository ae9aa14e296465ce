// GIFs written by gifsicle and ImageMagick (disposal methods, transparency, local colour tables,
// comments, interlace, positions), and the public suite's files: our frame list must tell the
// same frames as giflib's DGifSlurp reading the same bytes: count, delays, disposal methods,
// positions and sizes.
#include "tests/picture/picturetesting.h"
#include "tests/support/giflibmemory.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// One image as giflib reports it, turned into the frame list's terms for comparison.
struct SlurpedFrame {
    UINT delay;
    UINT disposal;
    LONG left;
    LONG top;
    LONG width;
    LONG height;
};

std::vector<SlurpedFrame> Slurp(const Bytes& bytes) {
    const testsupport::GifHandle gif = testsupport::SlurpGif(bytes);
    std::vector<SlurpedFrame> frames;
    // If giflib cannot read the bytes, the test fails and an empty list is returned.
    if (gif == nullptr) {
        ADD_FAILURE() << "giflib cannot read the file";
        return frames;
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifImageDesc& image = gif->SavedImages[i].ImageDesc;
        GraphicsControlBlock control{};
        // A frame counts as controlled only when the conversion succeeds and one of its extension
        // blocks really is a graphics control extension.
        const bool hasControl = DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK && [&] {
            for (int e = 0; e < gif->SavedImages[i].ExtensionBlockCount; ++e) {
                if (gif->SavedImages[i].ExtensionBlocks[e].Function == GRAPHICS_EXT_FUNC_CODE) {
                    return true;
                }
            }
            return false;
        }();
        // Uncontrolled frames get noFrameDelay and disposal 0, the values the frame list gives a
        // frame without a control extension.
        frames.push_back({hasControl ? static_cast<UINT>(control.DelayTime) : noFrameDelay,
                          hasControl ? static_cast<UINT>(control.DisposalMode) : 0u, image.Left,
                          image.Top, image.Width, image.Height});
    }
    return frames;
}

void ExpectSameFrames(const Bytes& bytes, const std::string& name) {
    SCOPED_TRACE(name);
    const std::vector<SlurpedFrame> expected = Slurp(bytes);
    DecodedPicture ours;
    ASSERT_TRUE(DecodePictureStream(bytes.data(), static_cast<DWORD>(bytes.size()), 96, 96,
                                    generous, ours));
    // giflib's single image must match our still: no frame list, and a rectangle with the same
    // place and size.
    if (expected.size() == 1) {
        EXPECT_TRUE(ours.still);
        EXPECT_TRUE(ours.frames.empty());
        const RECT& r = ours.stillRect;
        EXPECT_EQ(r.left, expected[0].left);
        EXPECT_EQ(r.top, expected[0].top);
        EXPECT_EQ(r.right - r.left, expected[0].width);
        EXPECT_EQ(r.bottom - r.top, expected[0].height);
        return;
    }
    // ASSERT, so a count mismatch stops before frames are indexed by the expected list.
    ASSERT_EQ(ours.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const GifFrame& frame = ours.frames[i];
        EXPECT_EQ(frame.delay, expected[i].delay) << "frame " << i;
        EXPECT_EQ(frame.disposal, expected[i].disposal) << "frame " << i;
        EXPECT_EQ(frame.offset.x, expected[i].left) << "frame " << i;
        EXPECT_EQ(frame.offset.y, expected[i].top) << "frame " << i;
        EXPECT_EQ(frame.size.cx, expected[i].width) << "frame " << i;
        EXPECT_EQ(frame.size.cy, expected[i].height) << "frame " << i;
    }
}

class MadeByOtherTools : public ::testing::Test {
protected:
    // Each command runs inside the temporary folder; a non-zero exit fails the test and shows the
    // command line.
    void Run(const std::string& command) {
        const std::string line = "cd '" + m_folder.Path().string() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }
    // Reads a file the last commands wrote into the temporary folder.
    Bytes Made(const char* name) { return FileBytes(m_folder.Path() / name); }

    testsupport::TemporaryFolder m_folder;
};

TEST_F(MadeByOtherTools, ImageMagick) {
    // The tool path is fixed at build time.
    const std::string convert = CONVERT_PROGRAM;
    // Local tables, interlace, a comment, background and previous disposal, placed frames.
    Run(convert + " -size 30x20 xc:red -set comment 'first frame' "
                  "\\( -size 10x8 xc:blue -set page +5+4 -set dispose Background \\) "
                  "\\( -size 6x6 xc:green -set page +20+10 -set dispose Previous \\) "
                  "-set delay 3 -loop 0 -interlace GIF layered.gif");
    // Each file is read back and checked against giflib frame by frame.
    ExpectSameFrames(Made("layered.gif"), "layered.gif");
    // Transparency and delays per frame over gradients, so the tables differ in size.
    Run(convert + " -delay 0 -size 16x12 gradient:red-blue "
                  "-delay 250 -size 16x12 gradient:white-black -transparent white "
                  "-delay 4 -size 9x3 xc:yellow -dispose None -loop 2 gradients.gif");
    ExpectSameFrames(Made("gradients.gif"), "gradients.gif");
    // One frame: a still.
    Run(convert + " -size 5x7 plasma:fractal -seed 3 still.gif");
    ExpectSameFrames(Made("still.gif"), "still.gif");
}

TEST_F(MadeByOtherTools, Gifsicle) {
    const std::string convert = CONVERT_PROGRAM;
    const std::string gifsicle = GIFSICLE_PROGRAM;
    // Three sources: plain red 8 x 8, blue 8 x 8 with one yellow pixel, and green 4 x 3.
    Run(convert + " -size 8x8 xc:red a.gif && " + convert +
        " -size 8x8 xc:blue -fill yellow -draw 'point 1,1' b.gif && " + convert +
        " -size 4x3 xc:green c.gif");
    // Merges the three with per-frame disposal, delays and positions, plus a transparent,
    // interlaced last frame.
    Run(gifsicle +
        " --no-warnings --comment 'made by gifsicle' --disposal background --delay 5 a.gif "
        "--disposal previous --delay 12 --position 2,3 b.gif --disposal none "
        "--transparent '#008000' --interlace -p 1,1 c.gif --loopcount=forever -o merged.gif");
    ExpectSameFrames(Made("merged.gif"), "merged.gif");
    // Unoptimised and optimised forms of the same animation: cropped, placed frames.
    Run(gifsicle + " --no-warnings -O2 merged.gif -o optimised.gif");
    ExpectSameFrames(Made("optimised.gif"), "optimised.gif");
    Run(gifsicle + " --no-warnings --unoptimize optimised.gif -o unoptimised.gif");
    ExpectSameFrames(Made("unoptimised.gif"), "unoptimised.gif");
}

TEST(GifSuiteAgainstGiflib, SameFrames) {
    // Every .gif in the suite folder is compared, in directory order.
    for (const auto& entry : std::filesystem::directory_iterator(GIF_SUITE_DIR "/gifs")) {
        if (entry.path().extension() == ".gif") {
            ExpectSameFrames(FileBytes(entry.path()), entry.path().filename().string());
        }
    }
}

} // namespace
