/*
 * Checks that KeepReachable leaves a rectangle alone when it shares a column with a work area and
 * its top row lies inside it, and otherwise slides it, size kept, just inside the nearest area.
 * Also checks that SizeOfRect takes width and height modulo 2^32 and counts a negative result as
 * zero. The cases run from one plain screen to both ends of the 32-bit range and to a second
 * monitor.
 */
#include "framework/windowing/windowreach.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A rectangle of the given size at (x, y), its far edges wrapping past the largest coordinate
// as a 32-bit platform computes them (as the placement record's reader does).
RECT Wrapping(LONG x, LONG y, LONG width, LONG height) {
    // The sum is taken on unsigned 32-bit values, so it wraps instead of overflowing: x = INT_MAX
    // - 98 with width 99 gives a right edge of INT_MIN.
    const auto plus = [](LONG first, LONG extent) {
        return static_cast<LONG>(static_cast<std::uint32_t>(first) +
                                 static_cast<std::uint32_t>(extent));
    };
    return RECT{x, y, plus(x, width), plus(y, height)};
}

// One screen with a taskbar below its work area.
const std::vector<RECT> oneScreen{{0, 0, 1280, 998}};
// A second monitor left of and above the primary one.
const std::vector<RECT> twoMonitors{{0, 0, 1280, 998}, {-1024, -768, 0, 0}};

TEST(KeepReachable, KeepsWhatCanBeReachedAndMovesTheRestJustInsideTheNearestWorkArea) {
    struct Case {
        const char* name;
        // A reference is enough, since both lists live at namespace scope and outlive the array of
        // cases.
        const std::vector<RECT>& areas;
        RECT asked;
        RECT wanted;
    };
    // Moved rectangles stop at the nearest edges. 1280 to 1379 becomes 1181 to 1280, and a top of
    // 998 under the taskbar puts the bottom at 998 and the top at 877. A 2000 by 2000 one, larger
    // than the area, gets the area's top left corner.
    const Case cases[] = {
        {"wholly on the screen", oneScreen, {500, 400, 599, 521}, {500, 400, 599, 521}},
        {"overlapping the left edge", oneScreen, {-20, 100, 79, 221}, {-20, 100, 79, 221}},
        {"its last column on the screen", oneScreen, {-98, 100, 1, 221}, {-98, 100, 1, 221}},
        {"overlapping the bottom right corner",
         oneScreen,
         {1240, 958, 1339, 1079},
         {1240, 958, 1339, 1079}},
        {"its top row the last of the work area",
         oneScreen,
         {300, 997, 399, 1118},
         {300, 997, 399, 1118}},
        // Out of reach.
        {"just right of the screen", oneScreen, {1280, 100, 1379, 221}, {1181, 100, 1280, 221}},
        {"its title bar under the taskbar", oneScreen, {300, 998, 399, 1119}, {300, 877, 399, 998}},
        {"its title bar above the top edge", oneScreen, {200, -60, 299, 61}, {200, 0, 299, 121}},
        {"far left and above", oneScreen, {-3000, -3000, -2901, -2879}, {0, 0, 99, 121}},
        {"larger than the work area", oneScreen, {5000, 50, 7000, 2050}, {0, 0, 2000, 2000}},
        {"at the largest coordinates",
         oneScreen,
         Wrapping(INT_MAX - 98, INT_MAX - 98, 99, 121),
         {1181, 877, 1280, 998}},
        {"at the largest coordinates, right and bottom at the edge",
         oneScreen,
         {INT_MAX - 99, INT_MAX - 121, INT_MAX, INT_MAX},
         {1181, 877, 1280, 998}},
        {"at the smallest coordinates",
         oneScreen,
         Wrapping(INT_MIN, INT_MIN, 99, 121),
         {0, 0, 99, 121}},
        // Sizes that come out negative modulo 2^32 count as none.
        {"as large as a coordinate goes",
         oneScreen,
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {0, 0, 0, 0}},
        {"right and bottom before left and top",
         oneScreen,
         {5000, 5000, 4000, 4000},
         {1280, 998, 1280, 998}},
        // The nearest of two monitors.
        {"on the second monitor", twoMonitors, {-500, -400, -401, -279}, {-500, -400, -401, -279}},
        {"left of the second monitor",
         twoMonitors,
         {-3000, -500, -2901, -379},
         {-1024, -500, -925, -379}},
        {"below the primary one", twoMonitors, {100, 3000, 199, 3121}, {100, 877, 199, 998}},
        {"at the smallest coordinates, two monitors",
         twoMonitors,
         Wrapping(INT_MIN, INT_MIN, 99, 121),
         {-1024, -768, -925, -647}},
    };
    for (const Case& each : cases) {
        const RECT kept = KeepReachable(each.asked, each.areas);
        // The name tags a failing case, which the loop alone would not identify.
        EXPECT_EQ(rects::Describe(kept), rects::Describe(each.wanted)) << each.name;
    }
}

// With no work area at all nothing is moved, even a rectangle whose right edge lies before its
// left.
TEST(KeepReachable, WithoutWorkAreasKeepsTheRectangle) {
    const RECT far{INT_MAX - 10, INT_MIN, INT_MIN + 5, INT_MAX};
    EXPECT_EQ(rects::Describe(KeepReachable(far, {})), rects::Describe(far));
}

TEST(SizeOfRect, IsTheDifferenceModulo32BitsAndNeverNegative) {
    struct Case {
        RECT rect;
        LONG width;
        LONG height;
    };
    // INT_MIN to INT_MAX differs by 2^32 - 1, which as a signed 32-bit value is -1, so 0. -1 to
    // INT_MAX differs by 2^31, negative again, so 0. 0 to INT_MAX stays INT_MAX.
    const Case cases[] = {
        {{10, 20, 109, 141}, 99, 121},
        {Wrapping(INT_MAX - 98, INT_MAX - 98, 99, 121), 99, 121},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0},
        {{-1, -1, INT_MAX, INT_MAX}, 0, 0},
        {{0, 0, INT_MAX, INT_MAX}, INT_MAX, INT_MAX},
        {{100, 100, 50, 50}, 0, 0},
    };
    for (const Case& each : cases) {
        const SIZE size = SizeOfRect(each.rect);
        EXPECT_EQ(size.cx, each.width) << rects::Describe(each.rect);
        EXPECT_EQ(size.cy, each.height) << rects::Describe(each.rect);
    }
}

} // namespace
