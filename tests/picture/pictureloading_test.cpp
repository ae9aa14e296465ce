// The picture loader's rules on every platform, through whichever decoder the platform has:
// the checks of a load's arguments, the budget met to the byte, and rendering clipped and
// scaled. Built for Linux and for Windows.
#include "framework/graphics/picture.h"
#include "tests/picture/picturetesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

constexpr COLORREF magenta = RGB(255, 0, 255);
const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};

Bytes SmallGif() {
    return GifBuilder().Head(3, 2, palette).Image(0, 0, 3, 2, {1, 2, 3, 0, 1, 2}).Trailer().bytes();
}

TEST(PictureLoader, ArgumentsAreCheckedBeforeDecoding) {
    const Bytes stream = SmallGif();
    // What a failed load must clear: a picture of the caller's, which it must not release.
    const PicturePtr callers = LoadPictureOf(stream);
    ASSERT_TRUE(callers);
    IPicture* const untouched = callers.get();
    const struct {
        const char* name;
        const void* bytes;
        std::size_t size;
        HRESULT expected;
    } cases[] = {
        {"no bytes", nullptr, stream.size(), CTL_E_INVALIDPICTURE},
        {"no size", stream.data(), 0, CTL_E_INVALIDPICTURE},
    };
    for (const auto& test : cases) {
        IPicture* picture = untouched;
        EXPECT_EQ(OleLoadPicture(test.bytes, test.size, &picture), test.expected) << test.name;
        EXPECT_EQ(picture, nullptr) << test.name;
        std::size_t held = 1;
        picture = untouched;
        EXPECT_EQ(OleLoadPictureWithin(test.bytes, test.size, 1 << 20, &picture, held),
                  test.expected)
            << test.name;
        EXPECT_EQ(picture, nullptr) << test.name;
        EXPECT_EQ(held, 0u) << test.name;
    }
    std::size_t held = 0;
    EXPECT_EQ(OleLoadPicture(stream.data(), stream.size(), nullptr), E_POINTER);
    EXPECT_EQ(OleLoadPictureWithin(stream.data(), stream.size(), 1 << 20, nullptr, held),
              E_POINTER);
}

TEST(PictureLoader, ABudgetIsMetToTheByte) {
    const Bytes stream = SmallGif();
    IPicture* picture = nullptr;
    std::size_t held = 0;
    ASSERT_EQ(OleLoadPictureWithin(stream.data(), stream.size(),
                                   std::numeric_limits<std::size_t>::max(), &picture, held),
              S_OK);
    picture->Release();
    // At least a byte a pixel, and the picture's own record.
    EXPECT_GT(held, std::size_t{3 * 2});

    std::size_t heldWithin = 0;
    ASSERT_EQ(OleLoadPictureWithin(stream.data(), stream.size(), held, &picture, heldWithin), S_OK);
    picture->Release();
    EXPECT_EQ(heldWithin, held);

    picture = nullptr;
    EXPECT_EQ(OleLoadPictureWithin(stream.data(), stream.size(), held - 1, &picture, heldWithin),
              E_OUTOFMEMORY);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(heldWithin, 0u);
}

TEST(PictureLoader, RendersClippedAndScaledByNearestNeighbour) {
    const Bytes stream =
        GifBuilder().Head(2, 2, palette).Image(0, 0, 2, 2, {1, 2, 3, 0}).Trailer().bytes();
    const PicturePtr picture = LoadPictureOf(stream);
    ASSERT_TRUE(picture);
    Surface target = Filled(5, 5, magenta);
    // Twice the size, one pixel up and left: the top-left block is cut to one pixel.
    ASSERT_EQ(RenderWhole(*picture, target, -1, -1, 4, 4), S_OK);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 255), black = 0;
    const COLORREF expected[5][5] = {
        {red, green, green, magenta, magenta},
        {blue, black, black, magenta, magenta},
        {blue, black, black, magenta, magenta},
        {magenta, magenta, magenta, magenta, magenta},
        {magenta, magenta, magenta, magenta, magenta},
    };
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(target.GetPixel(x, y), expected[y][x]) << x << "," << y;
        }
    }
    // Far outside the target, and at sizes that cannot overflow anything: nothing drawn.
    const Surface before = target;
    EXPECT_EQ(RenderWhole(*picture, target, 2'000'000'000, -2'000'000'000, 65535, 65535), S_OK);
    EXPECT_EQ(std::memcmp(before.Pixels(), target.Pixels(), 5 * 5 * 4), 0);
    EXPECT_NE(RenderWhole(*picture, target, 0, 0, 0, 4), S_OK);
}

} // namespace
