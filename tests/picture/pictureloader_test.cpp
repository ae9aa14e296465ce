// The picture loader on Linux: GIF pictures through giflib (one image at its own size,
// transparency, hostile indices and sizes), other formats through gdk-pixbuf, extents in
// HIMETRIC, and the memory bound of every load. giflib's own DGifSlurp is the oracle for decoded
// pixels. What every platform shares is in pictureloading_test.cpp.
#include "framework/graphics/picture.h"
#include "tests/picture/picturetesting.h"
#include "tests/support/giflibmemory.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

constexpr COLORREF magenta = RGB(255, 0, 255);
const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};

std::vector<BYTE> Pattern(int width, int height, int colors) {
    std::vector<BYTE> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices.push_back(static_cast<BYTE>((x * 3 + y * 5) % colors));
        }
    }
    return indices;
}

// What giflib's slurping reader makes of the first image: its pixels as colours, with the
// transparent index of its graphic control block left as `under`.
std::vector<COLORREF> SlurpedPixels(const Bytes& bytes, COLORREF under, int& width, int& height) {
    const testsupport::GifHandle gif = testsupport::SlurpGif(bytes);
    std::vector<COLORREF> pixels;
    if (gif == nullptr || gif->ImageCount < 1) {
        ADD_FAILURE() << "giflib cannot read the fixture";
        return pixels;
    }
    const SavedImage& image = gif->SavedImages[0];
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &control);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    width = image.ImageDesc.Width;
    height = image.ImageDesc.Height;
    for (int i = 0; i < width * height; ++i) {
        const int index = image.RasterBits[i];
        if (index == control.TransparentColor) {
            pixels.push_back(under);
        } else {
            const GifColorType& c = map->Colors[index];
            pixels.push_back(RGB(c.Red, c.Green, c.Blue));
        }
    }
    return pixels;
}

TEST(GifPicture, DecodesAsGiflibDoes) {
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"global table",
         GifBuilder().Head(9, 7, palette).Image(0, 0, 9, 7, Pattern(9, 7, 4)).Trailer().bytes()},
        {"local table, placed image",
         GifBuilder()
             .Head(30, 30, palette)
             .Image(5, 6, 9, 7, Pattern(9, 7, 2), {{1, 2, 3}, {200, 100, 50}})
             .Trailer()
             .bytes()},
        {"interlaced", GifBuilder()
                           .Head(6, 19, palette)
                           .Image(0, 0, 6, 19, Pattern(6, 19, 4), {}, true)
                           .Trailer()
                           .bytes()},
        {"transparent index 2", GifBuilder()
                                    .Head(9, 7, palette)
                                    .GraphicControl(0, 0, 2)
                                    .Image(0, 0, 9, 7, Pattern(9, 7, 4))
                                    .Trailer()
                                    .bytes()},
        {"more than 250 pixels, across clear codes", GifBuilder()
                                                         .Head(40, 30, palette)
                                                         .Image(0, 0, 40, 30, Pattern(40, 30, 4))
                                                         .Trailer()
                                                         .bytes()},
    };
    for (const auto& test : cases) {
        int width = 0;
        int height = 0;
        const std::vector<COLORREF> expected = SlurpedPixels(test.stream, magenta, width, height);
        const PicturePtr picture = LoadPictureOf(test.stream);
        ASSERT_TRUE(picture) << test.name;
        OLE_XSIZE_HIMETRIC himetricWidth = 0;
        OLE_YSIZE_HIMETRIC himetricHeight = 0;
        picture->get_Width(&himetricWidth);
        picture->get_Height(&himetricHeight);
        // The image's own size, not the logical screen's, at 96 pixels per inch.
        EXPECT_EQ(himetricWidth, (width * 2540 + 48) / 96) << test.name;
        EXPECT_EQ(himetricHeight, (height * 2540 + 48) / 96) << test.name;
        Surface target = Filled(width, height, magenta);
        ASSERT_EQ(RenderWhole(*picture, target, 0, 0, width, height), S_OK);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                wrong += target.GetPixel(x, y) != expected[y * width + x];
            }
        }
        EXPECT_EQ(wrong, 0) << test.name;
    }
}

TEST(GifPicture, IndicesWithoutAColourAreBlack) {
    // Two-entry local table, indices up to 3; and no table at all.
    const std::vector<BYTE> indices{0, 1, 2, 3};
    const Bytes local = GifBuilder()
                            .Head(4, 1)
                            .Image(0, 0, 4, 1, indices, {{10, 10, 10}, {20, 20, 20}})
                            .Trailer()
                            .bytes();
    const PicturePtr withTable = LoadPictureOf(local);
    ASSERT_TRUE(withTable);
    Surface target = Filled(4, 1, magenta);
    ASSERT_EQ(RenderWhole(*withTable, target, 0, 0, 4, 1), S_OK);
    EXPECT_EQ(target.GetPixel(0, 0), RGB(10, 10, 10));
    EXPECT_EQ(target.GetPixel(1, 0), RGB(20, 20, 20));
    EXPECT_EQ(target.GetPixel(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(target.GetPixel(3, 0), RGB(0, 0, 0));

    const Bytes noTable = GifBuilder().Head(4, 1).Image(0, 0, 4, 1, indices).Trailer().bytes();
    const PicturePtr withoutTable = LoadPictureOf(noTable);
    ASSERT_TRUE(withoutTable);
    target = Filled(4, 1, magenta);
    ASSERT_EQ(RenderWhole(*withoutTable, target, 0, 0, 4, 1), S_OK);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(target.GetPixel(x, 0), RGB(0, 0, 0));
    }
}

TEST(GifPicture, RefusesStreamsWithoutAUsableImage) {
    Bytes hugeCodeSize =
        GifBuilder().Head(2, 2, palette).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().bytes();
    // The LZW minimum code size byte follows the 13-byte head, 12-byte table and descriptor.
    hugeCodeSize[13 + 12 + 10] = 12;
    const Bytes truncated = [] {
        Bytes b =
            GifBuilder().Head(20, 20, palette).Image(0, 0, 20, 20, Pattern(20, 20, 4)).bytes();
        b.resize(b.size() - 40);
        return b;
    }();
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"zero width", GifBuilder().Head(2, 2, palette).Image(0, 0, 0, 2, {}).Trailer().bytes()},
        {"trailer before any image", GifBuilder().Head(2, 2, palette).Trailer().bytes()},
        {"plain text only", GifBuilder().Head(2, 2, palette).PlainText("x").Trailer().bytes()},
        {"LZW code size 12", hugeCodeSize},
        {"image data cut short", truncated},
        {"65535 x 65535 image of a few bytes",
         GifBuilder()
             .Head(2, 2, palette)
             .Raw({0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 8, 2, 0x00, 0x01, 0})
             .Trailer()
             .bytes()},
        {"head only", GifBuilder().Head(2, 2, palette).bytes()},
        {"signature only", Bytes{'G', 'I', 'F'}},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& test : cases) {
        IPicture* picture = nullptr;
        EXPECT_NE(OleLoadPicture(test.stream.data(), test.stream.size(), &picture), S_OK)
            << test.name;
        EXPECT_EQ(picture, nullptr) << test.name;
    }
}

// A PNG made by gdk-pixbuf itself: 4 x 2, the left half opaque red, the right half clear.
Bytes HalfClearPng(int width, int height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            guchar* p = pixels + y * stride + x * 4;
            const bool left = x < width / 2;
            p[0] = 255;
            p[1] = 0;
            p[2] = 0;
            p[3] = left ? 255 : 0;
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
    Bytes bytes(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

TEST(StillPicture, OtherFormatsThroughTheDesktopsImageLibrary) {
    const PicturePtr picture = LoadPictureOf(HalfClearPng(96, 48));
    ASSERT_TRUE(picture);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // 96 x 48 pixels at 96 per inch: one inch by half an inch.
    EXPECT_EQ(width, 2540);
    EXPECT_EQ(height, 1270);
    Surface target = Filled(96, 48, magenta);
    ASSERT_EQ(RenderWhole(*picture, target, 0, 0, 96, 48), S_OK);
    EXPECT_EQ(target.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(target.GetPixel(47, 47), RGB(255, 0, 0));
    // Clear pixels leave what was under them.
    EXPECT_EQ(target.GetPixel(48, 0), magenta);
    EXPECT_EQ(target.GetPixel(95, 47), magenta);
}

TEST(StillPicture, RefusesAPictureBeyondTheLimitBeforeDecoding) {
    // 29 bytes of Targa head declaring 65287 x 65535 pixels: its decoder would allocate them
    // all at once, whatever size it is asked to scale to.
    const Bytes targa{0xcb, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x08, 0x07,
                      0xd7, 0x00, 0x07, 0xff, 0xff, 0xff, 0x10, 0x0c, 0x18, 0x2e,
                      0x30, 0x20, 0x20, 0x09, 0x05, 0x00, 0x00, 0xb3, 0x08};
    IPicture* picture = nullptr;
    EXPECT_EQ(OleLoadPicture(targa.data(), targa.size(), &picture), E_OUTOFMEMORY);
    EXPECT_EQ(picture, nullptr);
}

// A binary colour pixmap (PNM) of width x height pixels: its text head, then whatever of its
// red, green, blue bytes are given. A decoder knows the size from the head alone.
Bytes Pixmap(int width, int height, const Bytes& pixels = {}) {
    const std::string head =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

TEST(PictureLoader, EveryLoadIsBoundedInMemory) {
    // The pixmap decoder is there: a whole small one loads.
    const PicturePtr small = LoadPictureOf(Pixmap(2, 1, {10, 20, 30, 200, 100, 50}));
    ASSERT_TRUE(small);
    Surface target = Filled(2, 1, magenta);
    ASSERT_EQ(RenderWhole(*small, target, 0, 0, 2, 1), S_OK);
    EXPECT_EQ(target.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(target.GetPixel(1, 0), RGB(200, 100, 50));

    // Within the pixel limit, but four bytes a pixel alone fill the whole byte bound: refused
    // however the load is asked for, as soon as the head is read.
    static_assert(std::size_t{8192} * 8192 <= maxPicturePixels);
    static_assert(std::size_t{8192} * 8192 * 4 >= maxPictureHeldBytes);
    const Bytes pastTheBound = Pixmap(8192, 8192);
    const struct {
        const char* name;
        // Nothing for OleLoadPicture, which takes no budget.
        std::optional<std::size_t> budget;
    } loads[] = {
        {"OleLoadPicture", std::nullopt},
        {"OleLoadPictureWithin without a budget of its own",
         std::numeric_limits<std::size_t>::max()},
        {"OleLoadPictureWithin with a budget above the bound", 2 * maxPictureHeldBytes},
    };
    for (const auto& test : loads) {
        IPicture* picture = nullptr;
        std::size_t held = 0;
        const HRESULT result =
            test.budget ? OleLoadPictureWithin(pastTheBound.data(), pastTheBound.size(),
                                               *test.budget, &picture, held)
                        : OleLoadPicture(pastTheBound.data(), pastTheBound.size(), &picture);
        EXPECT_EQ(result, E_OUTOFMEMORY) << test.name;
        EXPECT_EQ(picture, nullptr) << test.name;
        if (picture != nullptr) {
            picture->Release();
        }
    }
}

} // namespace
