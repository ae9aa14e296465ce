// Real files no one here made: the public GIF test suite beside the repository holds animated
// and still GIFs with each composed frame as a PNG. Our composition, step by step as the
// animation thread plays it, must equal every frame wherever the PNG is opaque; where it is
// clear, our background shows.
#include "framework/graphics/syscolors.h"
#include "picture/framecomposer.h"
#include "tests/picture/picturetesting.h"
#include "tests/support/temporaryfolder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path suite = GIF_SUITE_DIR "/gifs";
const COLORREF background = GetSysColor(COLOR_BTNFACE);

// Compares the buffer with the expected frame; returns the number of pixels that differ.
int WrongPixels(const Surface& buffer, const std::filesystem::path& expectedPng) {
    GError* error = nullptr;
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file(expectedPng.c_str(), &error);
    if (loaded == nullptr) {
        ADD_FAILURE() << "cannot read " << expectedPng << ": " << error->message;
        g_error_free(error);
        return -1;
    }
    GdkPixbuf* expected = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    EXPECT_EQ(gdk_pixbuf_get_width(expected), buffer.Width()) << expectedPng;
    EXPECT_EQ(gdk_pixbuf_get_height(expected), buffer.Height()) << expectedPng;
    const int width = std::min(gdk_pixbuf_get_width(expected), buffer.Width());
    const int height = std::min(gdk_pixbuf_get_height(expected), buffer.Height());
    const int stride = gdk_pixbuf_get_rowstride(expected);
    const guchar* pixels = gdk_pixbuf_read_pixels(expected);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + y * stride + x * 4;
            // Half-clear pixels do not occur in GIFs; anything not opaque is clear.
            const COLORREF want = p[3] == 255 ? RGB(p[0], p[1], p[2]) : background;
            if (buffer.GetPixel(x, y) != want && ++wrong <= 3) {
                ADD_FAILURE() << expectedPng.filename() << " at (" << x << ", " << y << "): ours "
                              << std::hex << buffer.GetPixel(x, y) << ", expected " << want;
            }
        }
    }
    g_object_unref(expected);
    return wrong;
}

std::vector<std::filesystem::path> SuiteGifs() {
    std::vector<std::filesystem::path> gifs;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        if (entry.path().extension() == ".gif") {
            gifs.push_back(entry.path());
        }
    }
    std::sort(gifs.begin(), gifs.end());
    return gifs;
}

TEST(GifSuite, IsThere) {
    ASSERT_TRUE(std::filesystem::is_directory(suite)) << suite;
    EXPECT_GE(SuiteGifs().size(), 13u);
}

TEST(GifSuite, ComposedFramesEqualTheSuitesFrames) {
    for (const std::filesystem::path& gif : SuiteGifs()) {
        SCOPED_TRACE(gif.filename().string());
        const std::string name = gif.stem().string();
        DecodedPicture picture;
        const Bytes bytes = FileBytes(gif);
        ASSERT_TRUE(DecodePictureStream(bytes.data(), static_cast<DWORD>(bytes.size()), 96, 96,
                                        generous, picture));
        Surface buffer = Filled(picture.size.cx, picture.size.cy, background);
        if (picture.still) {
            const RECT& r = picture.stillRect;
            ASSERT_EQ(RenderWhole(*picture.still, buffer, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top),
                      S_OK);
            EXPECT_EQ(WrongPixels(buffer, suite / "frames" / (name + ".png")), 0);
            continue;
        }
        // Two loops, so the clear at the end of the first is seen too.
        FrameComposer composer;
        UINT index = 0;
        std::size_t compared = 0;
        for (std::size_t step = 0; step < 2 * picture.frames.size(); ++step) {
            const GifFrame& frame = picture.frames[index];
            bool drawn = false;
            composer.DrawFrame(buffer, frame, drawn);
            EXPECT_TRUE(drawn);
            const auto expected = suite / "frames" / (name + "-" + std::to_string(index) + ".png");
            if (std::filesystem::exists(expected)) {
                EXPECT_EQ(WrongPixels(buffer, expected), 0) << "frame " << index;
                ++compared;
            }
            composer.DisposeFrame(buffer, frame, background);
            composer.Advance(buffer, index, picture.frames.size(), background);
        }
        EXPECT_EQ(compared, 2 * picture.frames.size()) << "every frame has its PNG";
    }
}

} // namespace
