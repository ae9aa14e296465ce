// The offscreen surface pixel by pixel. Every operation is compared with a brute-force model
// that decides each pixel on its own in 64-bit arithmetic, so no clipping rule is shared.
#include "framework/graphics/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

// A surface whose every pixel differs from every other one (and from black), so that a stray
// write or a pixel from the wrong place shows.
Surface Numbered(int width, int height, std::uint32_t first) {
    Surface surface(width, height);
    std::uint32_t* pixel = surface.Pixels();
    for (int i = 0; i < width * height; ++i) {
        pixel[i] = (first + static_cast<std::uint32_t>(i)) & 0xFFFFFF;
    }
    return surface;
}

Pixels Snapshot(const Surface& surface) {
    return Pixels(surface.Pixels(), surface.Pixels() + surface.Width() * surface.Height());
}

bool Inside(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

// ---- Creation ---------------------------------------------------------------------------------

TEST(Surface, AcceptsSidesFromOneToMaxSide) {
    struct Case {
        int width;
        int height;
        bool created;
    };
    const Case cases[] = {
        {1, 1, true},
        {7, 5, true},
        {Surface::maxSide, 1, true},
        {1, Surface::maxSide, true},
        {Surface::maxSide, 3, true},
        {0, 1, false},
        {1, 0, false},
        {0, 0, false},
        {-1, 5, false},
        {5, -1, false},
        {INT_MIN, INT_MIN, false},
        {Surface::maxSide + 1, 1, false},
        {1, Surface::maxSide + 1, false},
        {INT_MAX, 1, false},
        {INT_MAX, INT_MAX, false},
        // Sides whose product overflows 32 bits.
        {65'536, 65'536, false},
    };
    for (const Case& c : cases) {
        const Surface surface(c.width, c.height);
        ASSERT_EQ(!surface.IsEmpty(), c.created) << c.width << " x " << c.height;
        if (c.created) {
            EXPECT_EQ(surface.Width(), c.width);
            EXPECT_EQ(surface.Height(), c.height);
            EXPECT_EQ(surface.Stride(), c.width * 4);
            const Pixels pixels = Snapshot(surface);
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p == 0; }))
                << c.width << " x " << c.height;
        } else {
            EXPECT_EQ(surface.Width(), 0);
            EXPECT_EQ(surface.Height(), 0);
        }
    }
}

TEST(Surface, CreateReplacesThePixelsOrEmptiesTheSurface) {
    Surface surface = Numbered(4, 3, 1);
    EXPECT_TRUE(surface.Create(2, 5));
    EXPECT_EQ(Snapshot(surface), Pixels(10, 0));
    EXPECT_FALSE(surface.Create(0, 5));
    EXPECT_TRUE(surface.IsEmpty());
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
}

// ---- Pixels and colours -----------------------------------------------------------------------

TEST(Surface, PixelsAreRedGreenBlueFromTheHighByteDown) {
    // A COLORREF holds 0x00BBGGRR; a pixel 0x00RRGGBB.
    EXPECT_EQ(Surface::PixelOf(RGB(0x12, 0x34, 0x56)), 0x123456u);
    EXPECT_EQ(Surface::PixelOf(0xFF563412), 0x123456u);
    EXPECT_EQ(Surface::ColorOf(0x123456), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(Surface::ColorOf(0xFF123456), RGB(0x12, 0x34, 0x56));

    std::mt19937 random(42);
    Surface surface(3, 2);
    for (int round = 0; round < 1000; ++round) {
        const BYTE red = random(), green = random(), blue = random();
        const COLORREF color = RGB(red, green, blue);
        surface.SetPixel(2, 1, color);
        const std::uint32_t stored = surface.Pixels()[1 * surface.Stride() / 4 + 2];
        ASSERT_EQ(stored, (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue);
        ASSERT_EQ(surface.GetPixel(2, 1), color);
        ASSERT_EQ(Surface::ColorOf(Surface::PixelOf(color)), color);
    }
}

TEST(Surface, PixelsOutsideReadAsBlackAndIgnoreWrites) {
    Surface surface = Numbered(4, 3, 1);
    const Pixels before = Snapshot(surface);
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1},  {4, 0},       {0, 3},
                                           {4, 3},  {-1, -1}, {INT_MIN, 1}, {1, INT_MAX}};
    for (const auto& [x, y] : outside) {
        EXPECT_EQ(surface.GetPixel(x, y), 0u) << x << "," << y;
        surface.SetPixel(x, y, RGB(255, 255, 255));
    }
    EXPECT_EQ(Snapshot(surface), before);
    EXPECT_EQ(Surface().GetPixel(0, 0), 0u);
}

// ---- Filling ----------------------------------------------------------------------------------

constexpr COLORREF fillColor = RGB(0xAB, 0xCD, 0xEF);
constexpr std::uint32_t fillPixel = 0xABCDEF;

// What filling `rect` must leave: the pixels inside it (right and bottom exclusive) take the
// colour, the others keep theirs.
Pixels ExpectedFill(const Pixels& before, int width, int height, const RECT& rect) {
    Pixels after = before;
    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                after[y * width + x] = fillPixel;
            }
        }
    }
    return after;
}

void ExpectFillMatchesModel(const RECT& rect) {
    constexpr int width = 7, height = 5;
    Surface surface = Numbered(width, height, 1);
    const Pixels before = Snapshot(surface);
    surface.FillRect(rect, fillColor);
    EXPECT_EQ(Snapshot(surface), ExpectedFill(before, width, height, rect))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

TEST(SurfaceFill, IsClippedAtEveryEdge) {
    const RECT cases[] = {
        {0, 0, 7, 5},       // the whole surface
        {2, 1, 5, 4},       // inside
        {-3, 1, 2, 3},      // across the left edge
        {1, -2, 3, 2},      // across the top edge
        {5, 1, 10, 3},      // across the right edge
        {1, 3, 3, 9},       // across the bottom edge
        {-10, -10, 20, 20}, // all around
        {-5, 0, 0, 5},      // wholly left
        {7, 0, 9, 5},       // wholly right
        {0, -3, 7, 0},      // wholly above
        {0, 5, 7, 8},       // wholly below
        {3, 1, 3, 4},       // no width
        {1, 2, 6, 2},       // no height
        {5, 1, 2, 4},       // inverted left and right
        {1, 4, 5, 1},       // inverted top and bottom
        {6, 4, 1, 1},       // inverted both ways
        {10, 0, 3, 5},      // inverted, left beyond the right edge
        {6, 0, -1, 5},      // inverted across the whole width
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MIN, 2, 3, INT_MAX},
        {INT_MAX - 1, 0, INT_MAX, 5},
        {0, INT_MIN, 7, INT_MIN + 1},
    };
    for (const RECT& rect : cases) {
        ExpectFillMatchesModel(rect);
    }
}

TEST(SurfaceFill, MatchesTheModelOnRandomRectangles) {
    const LONG edges[] = {INT_MIN, INT_MIN + 1, -100, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100, INT_MAX};
    std::mt19937 random(7);
    const auto edge = [&] { return edges[random() % std::size(edges)]; };
    for (int round = 0; round < 3000; ++round) {
        ExpectFillMatchesModel(RECT{edge(), edge(), edge(), edge()});
    }
}

TEST(SurfaceFill, OnAnEmptySurfaceDoesNothing) {
    Surface surface;
    surface.FillRect(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, fillColor);
    EXPECT_TRUE(surface.IsEmpty());
}

// ---- Block copies -----------------------------------------------------------------------------

struct Copy {
    int x;
    int y;
    int width;
    int height;
    int sourceX;
    int sourceY;
};

// What copying `copy` from `source` (as it was before) onto `target` must leave: a target pixel
// takes the source pixel at the same offset into the block when the pixel is inside the block,
// the target and, at its offset, the source; every other pixel keeps its value.
Pixels ExpectedCopy(const Pixels& target, int targetWidth, int targetHeight, const Pixels& source,
                    int sourceWidth, int sourceHeight, const Copy& copy) {
    Pixels after = target;
    for (std::int64_t y = 0; y < targetHeight; ++y) {
        for (std::int64_t x = 0; x < targetWidth; ++x) {
            const std::int64_t column = x - copy.x;
            const std::int64_t row = y - copy.y;
            const std::int64_t sourceX = copy.sourceX + column;
            const std::int64_t sourceY = copy.sourceY + row;
            if (Inside(column, row, copy.width, copy.height) &&
                Inside(sourceX, sourceY, sourceWidth, sourceHeight)) {
                after[y * targetWidth + x] = source[sourceY * sourceWidth + sourceX];
            }
        }
    }
    return after;
}

::testing::AssertionResult CopyMatchesModel(const Copy& copy) {
    // Sizes that differ, so that a row step taken from the wrong surface shows.
    Surface target = Numbered(7, 5, 1);
    const Surface source = Numbered(6, 4, 1000);
    const Pixels expected = ExpectedCopy(Snapshot(target), 7, 5, Snapshot(source), 6, 4, copy);
    target.BlockCopy(copy.x, copy.y, copy.width, copy.height, source, copy.sourceX, copy.sourceY);
    if (Snapshot(target) == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "copy " << copy.width << " x " << copy.height << " from " << copy.sourceX << ","
           << copy.sourceY << " to " << copy.x << "," << copy.y;
}

TEST(SurfaceBlockCopy, IsClippedAtEveryEdgeOfSourceAndTarget) {
    const Copy cases[] = {
        {0, 0, 6, 4, 0, 0},       // the whole source
        {1, 1, 3, 2, 2, 1},       // inside both
        {-2, 1, 4, 2, 0, 0},      // across the target's left edge
        {1, -2, 2, 4, 0, 0},      // across the target's top edge
        {5, 1, 4, 2, 0, 0},       // across the target's right edge
        {1, 3, 2, 4, 0, 0},       // across the target's bottom edge
        {1, 1, 4, 2, -2, 0},      // across the source's left edge
        {1, 1, 2, 3, 0, -2},      // across the source's top edge
        {1, 1, 4, 2, 4, 0},       // across the source's right edge
        {1, 1, 2, 3, 0, 2},       // across the source's bottom edge
        {-3, -3, 20, 20, -1, -2}, // across every edge of both
        {0, 0, 7, 5, 6, 0},       // wholly right of the source
        {0, 0, 7, 5, 0, -5},      // wholly above the source
        {7, 0, 3, 3, 0, 0},       // wholly right of the target
        {0, -3, 3, 3, 0, 0},      // wholly above the target
        {1, 1, 0, 3, 0, 0},       // no width
        {1, 1, 3, 0, 0, 0},       // no height
        {1, 1, -3, 2, 0, 0},      // negative width
        {1, 1, 2, -3, 0, 0},      // negative height
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MIN, 0, INT_MAX, 3, 0, 0},
        {0, 0, INT_MAX, INT_MAX, 0, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0},
        {0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {2, 2, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {-2, -1, INT_MAX, INT_MAX, 0, 0},
    };
    for (const Copy& copy : cases) {
        EXPECT_TRUE(CopyMatchesModel(copy));
    }
}

const int interestingCoordinates[] = {
    INT_MIN, INT_MIN + 1, -100, -7, -3, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100, INT_MAX - 1, INT_MAX};

TEST(SurfaceBlockCopy, MatchesTheModelOnRandomCopies) {
    std::mt19937 random(11);
    const auto coordinate = [&] {
        return interestingCoordinates[random() % std::size(interestingCoordinates)];
    };
    for (int round = 0; round < 5000; ++round) {
        ASSERT_TRUE(CopyMatchesModel(Copy{coordinate(), coordinate(), coordinate(), coordinate(),
                                          coordinate(), coordinate()}));
    }
}

TEST(SurfaceBlockCopy, FromOrOntoAnEmptySurfaceDoesNothing) {
    Surface target = Numbered(3, 3, 1);
    const Pixels before = Snapshot(target);
    target.BlockCopy(0, 0, 3, 3, Surface(), 0, 0);
    EXPECT_EQ(Snapshot(target), before);

    Surface empty;
    empty.BlockCopy(0, 0, 3, 3, target, 0, 0);
    EXPECT_TRUE(empty.IsEmpty());
}

// Scrolling within one surface: every pixel must come from the surface as it was before the
// copy, as if the block went through a temporary.
TEST(SurfaceBlockCopy, OverlappingCopiesWithinOneSurfaceInEveryDirection) {
    constexpr int width = 8, height = 6;
    const Copy blocks[] = {
        {2, 2, 4, 3, 2, 2}, // a block inside, moved by the offsets below
        {0, 0, 8, 6, 0, 0}, // the whole surface, clipped after the move
        {1, 1, 1, 1, 1, 1},
    };
    for (const Copy& block : blocks) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                Surface surface = Numbered(width, height, 1);
                const Pixels before = Snapshot(surface);
                const Copy copy{block.x + dx, block.y + dy,  block.width,
                                block.height, block.sourceX, block.sourceY};
                surface.BlockCopy(copy.x, copy.y, copy.width, copy.height, surface, copy.sourceX,
                                  copy.sourceY);
                EXPECT_EQ(Snapshot(surface),
                          ExpectedCopy(before, width, height, before, width, height, copy))
                    << "moved by " << dx << "," << dy << " block " << block.width;
            }
        }
    }
}

TEST(SurfaceBlockCopy, OverlappingRandomCopiesWithinOneSurface) {
    constexpr int width = 7, height = 5;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> place(-3, 9);
    std::uniform_int_distribution<int> side(-1, 9);
    for (int round = 0; round < 5000; ++round) {
        Surface surface = Numbered(width, height, 1);
        const Pixels before = Snapshot(surface);
        const Copy copy{place(random), place(random), side(random),
                        side(random),  place(random), place(random)};
        surface.BlockCopy(copy.x, copy.y, copy.width, copy.height, surface, copy.sourceX,
                          copy.sourceY);
        ASSERT_EQ(Snapshot(surface),
                  ExpectedCopy(before, width, height, before, width, height, copy))
            << copy.width << " x " << copy.height << " from " << copy.sourceX << "," << copy.sourceY
            << " to " << copy.x << "," << copy.y;
    }
}

// ---- The clipping shared by every block copy --------------------------------------------------

// The clipped block must be exactly the set of target pixels that a copy touches: those inside
// the block, the target and, at the same offset, the source; and it must keep the offset
// between target and source.
::testing::AssertionResult ClipMatchesPixels(int x, int y, int width, int height, int targetWidth,
                                             int targetHeight, int sourceX, int sourceY,
                                             int sourceWidth, int sourceHeight) {
    const ClippedBlock block = ClipBlock(x, y, width, height, targetWidth, targetHeight, sourceX,
                                         sourceY, sourceWidth, sourceHeight);
    const bool empty = block.width == 0 || block.height == 0;
    if (block.width < 0 || block.height < 0) {
        return ::testing::AssertionFailure() << "negative size";
    }
    int copied = 0;
    for (std::int64_t ty = 0; ty < targetHeight; ++ty) {
        for (std::int64_t tx = 0; tx < targetWidth; ++tx) {
            const std::int64_t column = tx - x, row = ty - y;
            const bool touched = Inside(column, row, width, height) &&
                                 Inside(sourceX + column, sourceY + row, sourceWidth, sourceHeight);
            const bool inBlock = !empty && tx >= block.x &&
                                 tx < std::int64_t{block.x} + block.width && ty >= block.y &&
                                 ty < std::int64_t{block.y} + block.height;
            if (touched != inBlock) {
                return ::testing::AssertionFailure()
                       << "pixel " << tx << "," << ty << (touched ? " left out" : " taken in");
            }
            copied += touched;
        }
    }
    if (copied > 0 && (std::int64_t{block.sourceX} - block.x != std::int64_t{sourceX} - x ||
                       std::int64_t{block.sourceY} - block.y != std::int64_t{sourceY} - y)) {
        return ::testing::AssertionFailure() << "source offset moved";
    }
    return ::testing::AssertionSuccess();
}

TEST(ClipBlock, TakesExactlyThePixelsInsideBothAreas) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> small(-8, 12);
    std::uniform_int_distribution<int> size(0, 6);
    const auto coordinate = [&] {
        return random() % 4 == 0
                   ? interestingCoordinates[random() % std::size(interestingCoordinates)]
                   : small(random);
    };
    for (int round = 0; round < 100'000; ++round) {
        const int x = coordinate(), y = coordinate(), width = coordinate(), height = coordinate();
        const int targetWidth = size(random), targetHeight = size(random);
        const int sourceX = coordinate(), sourceY = coordinate();
        const int sourceWidth = size(random), sourceHeight = size(random);
        ASSERT_TRUE(ClipMatchesPixels(x, y, width, height, targetWidth, targetHeight, sourceX,
                                      sourceY, sourceWidth, sourceHeight))
            << width << " x " << height << " from " << sourceX << "," << sourceY << " of "
            << sourceWidth << " x " << sourceHeight << " to " << x << "," << y << " of "
            << targetWidth << " x " << targetHeight;
    }
}

} // namespace
