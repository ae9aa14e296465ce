// The shipped pictures, read back with giflib's decoder: their frames, disposal methods,
// transparency, colour tables, comment and looping block, and that the two padlocks differ in
// lightness, not only in hue.
#include "tests/support/giflibmemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Gif = testsupport::GifHandle;

Gif Slurp(const std::string& name) {
    int error = 0;
    Gif gif(DGifOpenFileName((std::string(PICTURE_FOLDER) + "/" + name).c_str(), &error));
    if (gif == nullptr) {
        ADD_FAILURE() << name << ": " << GifErrorString(error);
        return nullptr;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << name << ": " << GifErrorString(gif->Error);
        return nullptr;
    }
    return gif;
}

// What one picture must hold.
struct Expected {
    const char* name;
    int frames;
    std::vector<int> disposals;
    bool localTable;
};

// The extension blocks before frame `index` (giflib files the ones after the last frame, if
// any, under the file).
std::vector<ExtensionBlock> ExtensionsOf(const SavedImage& image) {
    return {image.ExtensionBlocks, image.ExtensionBlocks + image.ExtensionBlockCount};
}

bool HasComment(const GifFileType& gif) {
    for (int i = 0; i < gif.ImageCount; ++i) {
        for (const ExtensionBlock& block : ExtensionsOf(gif.SavedImages[i])) {
            if (block.Function == COMMENT_EXT_FUNC_CODE && block.ByteCount > 0) {
                return true;
            }
        }
    }
    return false;
}

// The loop count of the NETSCAPE2.0 block, if there is one.
std::optional<int> LoopCount(const GifFileType& gif) {
    for (int i = 0; i < gif.ImageCount; ++i) {
        const auto blocks = ExtensionsOf(gif.SavedImages[i]);
        for (std::size_t b = 0; b + 1 < blocks.size(); ++b) {
            if (blocks[b].Function == APPLICATION_EXT_FUNC_CODE && blocks[b].ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(blocks[b].Bytes), 11) == "NETSCAPE2.0" &&
                blocks[b + 1].Function == CONTINUE_EXT_FUNC_CODE && blocks[b + 1].ByteCount == 3 &&
                blocks[b + 1].Bytes[0] == 1) {
                return blocks[b + 1].Bytes[1] | (blocks[b + 1].Bytes[2] << 8);
            }
        }
    }
    return std::nullopt;
}

TEST(Pictures, HaveTheStructureTheControlIsExercisedWith) {
    const Expected pictures[] = {
        {"initial.gif", 8, std::vector<int>(8, DISPOSE_BACKGROUND), false},
        {"lockanim.gif",
         5,
         {DISPOSE_DO_NOT, DISPOSE_PREVIOUS, DISPOSE_PREVIOUS, DISPOSE_PREVIOUS, DISPOSE_PREVIOUS},
         true},
        {"unlocked.gif", 4, std::vector<int>(4, DISPOSE_BACKGROUND), false},
    };
    for (const Expected& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const Gif gif = Slurp(expected.name);
        ASSERT_NE(gif, nullptr);
        // Small: no larger than the status window's picture area (99 x 98 pixels).
        EXPECT_LE(gif->SWidth, 99);
        EXPECT_LE(gif->SHeight, 98);
        ASSERT_NE(gif->SColorMap, nullptr);
        EXPECT_LE(gif->SColorMap->ColorCount, 16);
        ASSERT_EQ(gif->ImageCount, expected.frames);
        EXPECT_TRUE(HasComment(*gif));
        EXPECT_EQ(LoopCount(*gif), 0) << "loops for ever";

        bool anyLocalTable = false;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& frame = gif->SavedImages[i];
            GraphicsControlBlock control{};
            ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK) << "frame " << i;
            EXPECT_EQ(control.DisposalMode, expected.disposals[i]) << "frame " << i;
            EXPECT_EQ(control.TransparentColor, 0) << "frame " << i;
            EXPECT_GT(control.DelayTime, 0) << "frame " << i;
            // Every frame lies on the logical screen.
            const GifImageDesc& place = frame.ImageDesc;
            EXPECT_GT(place.Width, 0);
            EXPECT_GT(place.Height, 0);
            EXPECT_LE(place.Left + place.Width, gif->SWidth) << "frame " << i;
            EXPECT_LE(place.Top + place.Height, gif->SHeight) << "frame " << i;
            anyLocalTable |= place.ColorMap != nullptr;
            // Pixel indices within the table in use.
            const ColorMapObject* colors = place.ColorMap ? place.ColorMap : gif->SColorMap;
            for (int p = 0; p < place.Width * place.Height; ++p) {
                ASSERT_LT(frame.RasterBits[p], colors->ColorCount) << "frame " << i;
            }
        }
        EXPECT_EQ(anyLocalTable, expected.localTable);
    }
}

// The mean relative luminance (0 black to 1 white) of the opaque pixels of the first frame.
double MeanLuminance(const GifFileType& gif) {
    const SavedImage& frame = gif.SavedImages[0];
    const ColorMapObject* colors =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif.SColorMap;
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), 0, &control);
    const auto linear = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double sum = 0;
    int count = 0;
    for (int p = 0; p < frame.ImageDesc.Width * frame.ImageDesc.Height; ++p) {
        if (frame.RasterBits[p] == control.TransparentColor) {
            continue;
        }
        const GifColorType& c = colors->Colors[frame.RasterBits[p]];
        sum += 0.2126 * linear(c.Red) + 0.7152 * linear(c.Green) + 0.0722 * linear(c.Blue);
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

// Told apart without colour vision: the closed padlock is much darker than the open one.
TEST(Pictures, ThePadlocksDifferInLightness) {
    const Gif locked = Slurp("lockanim.gif");
    const Gif unlocked = Slurp("unlocked.gif");
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(unlocked, nullptr);
    const double dark = MeanLuminance(*locked);
    const double light = MeanLuminance(*unlocked);
    // The contrast ratio of the two faces, as accessibility guidelines measure it.
    EXPECT_GE((light + 0.05) / (dark + 0.05), 3.0) << dark << " against " << light;
}

} // namespace
