// The size the Windows backend reads from a picture's header before the system decodes it
// (portable code), against gdk-pixbuf's reading of the same files, written by ImageMagick, and
// against GIF streams built block by block.
#include "framework/win32/declaredpictureshape.h"

#include "tests/picture/gifbuilder.h"
#include "tests/support/shellcommand.h"
#include "tests/support/temporaryfolder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The two overloads differ only in the byte container: a std::string for literal bytes, Bytes for
// what GifBuilder builds.
std::optional<platform::PictureShape> ShapeOf(const std::string& bytes) {
    return DeclaredPictureShape(bytes.data(), bytes.size());
}

std::optional<platform::PictureShape> ShapeOf(const Bytes& bytes) {
    return DeclaredPictureShape(bytes.data(), bytes.size());
}

// Each case has ImageMagick draw a 37 by 23 orange picture. gdk-pixbuf must be able to read its
// size. DeclaredPictureShape must then report rgba and that same width and height.
TEST(DeclaredPictureShape, StillPicturesAsAnotherDecoderReadsThem) {
    const testsupport::TemporaryFolder folder;
    // What ImageMagick writes: the format and name of the file, and the options it is
    // written with.
    const struct {
        const char* format;
        const char* name;
        const char* options;
    } cases[] = {
        {"PNG", "picture.png", ""},
        {"JPEG", "baseline.jpg", ""},
        {"JPEG", "progressive.jpg", "-interlace Plane"},
        {"JPEG", "commented.jpg", "-comment 'a comment before the frame'"},
        {"BMP3", "info.bmp", ""},
        {"BMP2", "core.bmp", ""},
        {"BMP", "v5.bmp", ""},
    };
    for (const auto& test : cases) {
        const auto path = folder.Path() / test.name;
        // The "FORMAT:" prefix picks ImageMagick's writer, so "BMP2:" and "BMP3:" give older
        // bitmap headers than plain "BMP:". The options go in unquoted so the shell splits
        // "-comment '...'" into its words.
        testsupport::OutputOf(
            std::string(CONVERT_PROGRAM) + " -size 37x23 xc:orange " + test.options + " " +
            testsupport::ShellQuoted(std::string(test.format) + ":" + path.string()));
        const std::string name = test.name;
        int width = 0;
        int height = 0;
        ASSERT_NE(gdk_pixbuf_get_file_info(path.c_str(), &width, &height), nullptr) << name;
        const auto shape = ShapeOf(testsupport::ReadBytes(path));
        ASSERT_TRUE(shape.has_value()) << name;
        EXPECT_EQ(shape->form, platform::PixelForm::rgba) << name;
        EXPECT_EQ(shape->width, width) << name;
        EXPECT_EQ(shape->height, height) << name;
    }
}

// A GIF's shape is its first image descriptor's size, not the screen size given to Head. For
// example, screen 300 by 200 with a 30 by 20 image expects 30 and 20. Comments, looping, graphic
// control and plain-text blocks before the image must be skipped.
TEST(DeclaredPictureShape, AGifsFirstImagePastItsExtensions) {
    const std::vector<Rgb> global{{0, 0, 0}, {255, 255, 255}};
    const std::vector<Rgb> local{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const struct {
        const char* what;
        Bytes bytes;
        std::int32_t width;
        std::int32_t height;
        // The expected colour count; the local table of the second case takes the place of the
        // two-colour global one, and a Head without a table expects zero.
        std::size_t colors;
    } cases[] = {
        {"an image with the global table",
         GifBuilder().Head(300, 200, global).SolidImage(1, 2, 30, 20, 1).Trailer().bytes(), 30, 20,
         2},
        {"an image with a table of its own after a comment, looping and a control",
         GifBuilder()
             .Head(300, 200, global)
             .Comment(std::string(200, 'c'))
             .Looping()
             .GraphicControl(1, 10, 0)
             .SolidImage(0, 0, 17, 9, 1, local)
             .Trailer()
             .bytes(),
         17, 9, 4},
        {"plain text before the image",
         GifBuilder().Head(8, 8).PlainText("text").SolidImage(0, 0, 5, 6, 0).Trailer().bytes(), 5,
         6, 0},
    };
    for (const auto& test : cases) {
        const auto shape = ShapeOf(test.bytes);
        ASSERT_TRUE(shape.has_value()) << test.what;
        EXPECT_EQ(shape->form, platform::PixelForm::indexed) << test.what;
        EXPECT_EQ(shape->width, test.width) << test.what;
        EXPECT_EQ(shape->height, test.height) << test.what;
        EXPECT_EQ(shape->colorCount, test.colors) << test.what;
    }
}

// Every case here must yield no shape at all, whether the bytes are empty, unknown, cut short or
// describe no pixels.
TEST(DeclaredPictureShape, NothingWhereTheHeaderDoesNotTell) {
    // Its first 13 bytes are the GIF signature and screen descriptor. Followed by ";" they make a
    // stream that ends with no image, and 13 + 9 bytes stop one byte before the 10-byte image
    // descriptor ends.
    const Bytes gif = GifBuilder().Head(8, 8).SolidImage(0, 0, 5, 6, 0).Trailer().bytes();
    // The PNG case keeps only the first 22 of these bytes, so the stream breaks off inside the
    // IHDR header.
    const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0"; // breaks off
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"zeros", std::string(4096, '\0')},
        {"a GIF without an image",
         std::string(reinterpret_cast<const char*>(gif.data()), 13) + ";"},
        {"a GIF cut inside its image descriptor",
         std::string(reinterpret_cast<const char*>(gif.data()), 13 + 9)},
        {"a PNG cut inside its header", std::string(png.data(), 22)},
        {"a JPEG whose scan comes before any frame", std::string("\xFF\xD8\xFF\xDA\0\x02", 6)},
        {"a BMP of no pixels", std::string("BM", 2) + std::string(12, '\0') +
                                   std::string("\x28\0\0\0", 4) + std::string(8, '\0')},
    };
    // The JPEG case opens with a start-of-scan marker right after start-of-image, so no frame
    // header ever gives a size.
    for (const auto& test : cases) {
        EXPECT_FALSE(ShapeOf(test.bytes).has_value()) << test.what;
    }
}

} // namespace
