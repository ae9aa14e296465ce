// The link label's rules apart from any window: fitting its window to the text, the pointer's
// edge rule and the text colour of each state.
#include "controls/linklayout.h"
#include "framework/resources/resources.h"
#include "framework/windowing/staticcontrol.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

namespace {

// The fitted rectangle takes the text's size, and the alignment bits choose which edges hold: left
// alignment keeps left and top, so {10, 20} with text 37 by 13 gives {10, 20, 47, 33}.
TEST(LinkFitting, AlignmentBitsDecideWhichEdgesMove) {
    struct Case {
        const char* name;
        RECT window;
        SIZE text;
        DWORD style;
        RECT fitted;
    };
    // Centring moves each side by half the difference, truncated toward zero: 100 wide with text
    // 61 leaves 39, and each side moves 19 to give 19..81, 62 wide; 50 wide with text 71 gives
    // -21, halved to -10, so 90..160. Vertical centring does the same: height 30 with text 13
    // moves each side 8, giving 8..22.
    const Case cases[] = {
        {"left aligned: left and top stay, text size taken",
         {10, 20, 110, 50},
         {37, 13},
         SS_LEFT,
         {10, 20, 47, 33}},
        {"left aligned, text larger than the window",
         {10, 20, 30, 25},
         {37, 13},
         SS_LEFT,
         {10, 20, 47, 33}},
        {"centred, 100 wide, text 60: 20 off each side",
         {0, 0, 100, 20},
         {60, 13},
         SS_CENTER,
         {20, 0, 80, 13}},
        {"centred, 100 wide, text 61: 19 off each side",
         {0, 0, 100, 20},
         {61, 13},
         SS_CENTER,
         {19, 0, 81, 13}},
        {"centred, 50 wide, text 71: grows 10 each side",
         {100, 0, 150, 20},
         {71, 13},
         SS_CENTER,
         {90, 0, 160, 13}},
        {"centred, 50 wide, text 72: the halving truncates toward zero",
         {100, 0, 150, 20},
         {72, 13},
         SS_CENTER,
         {89, 0, 161, 13}},
        {"right aligned: right stays", {10, 5, 110, 25}, {30, 13}, SS_RIGHT, {80, 5, 110, 18}},
        {"right aligned, text larger", {10, 5, 110, 25}, {130, 13}, SS_RIGHT, {-20, 5, 110, 18}},
        {"both alignment bits: centred wins",
         {0, 0, 100, 20},
         {60, 13},
         SS_CENTER | SS_RIGHT,
         {20, 0, 80, 13}},
        {"centre image, 30 high, text 13: 8 off top and bottom",
         {0, 0, 40, 30},
         {40, 13},
         SS_CENTERIMAGE,
         {0, 8, 40, 22}},
        {"centre image, text taller: grows up and down",
         {0, 10, 40, 20},
         {40, 15},
         SS_CENTERIMAGE,
         {0, 8, 40, 22}},
        {"centre image and centred",
         {0, 0, 100, 30},
         {60, 13},
         SS_CENTERIMAGE | SS_CENTER,
         {20, 8, 80, 22}},
        {"empty text", {10, 20, 110, 50}, {0, 0}, SS_LEFT, {10, 20, 10, 20}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Right alignment sets left to right minus the text width, which may go negative (110 -
        // 130 = -20); without SS_CENTERIMAGE the top holds and the bottom is the top plus the text
        // height, 5 + 13 = 18.
        const RECT fitted = FitRectToText(each.window, each.text, each.style);
        EXPECT_TRUE(rects::Same(fitted, each.fitted))
            << rects::Describe(fitted) << " instead of " << rects::Describe(each.fitted);
    }
}

// The rule is half-open, left <= x < right and top <= y < bottom, so with right 180 and bottom 66
// the last pixel inside is {179, 65}.
TEST(LinkHover, LeftAndTopEdgesAreInsideRightAndBottomAreNot) {
    const RECT window{100, 50, 180, 66};
    struct Case {
        const char* name;
        POINT pointer;
        bool over;
    };
    const Case cases[] = {
        {"top-left corner", {100, 50}, true},
        {"left edge", {100, 60}, true},
        {"top edge", {140, 50}, true},
        {"inside", {140, 60}, true},
        {"last column and row", {179, 65}, true},
        {"right edge", {180, 60}, false},
        {"bottom edge", {140, 66}, false},
        {"bottom-right corner", {180, 66}, false},
        {"just left", {99, 60}, false},
        {"just above", {140, 49}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(IsPointerOver(each.pointer, window), each.over);
    }
    // An empty window has no inside.
    EXPECT_FALSE(IsPointerOver(POINT{5, 5}, RECT{5, 5, 5, 5}));
}

// Hover wins whether or not the link is visited, and visited wins over the plain link colour.
TEST(LinkColors, HoverBeatsVisitedBeatsLink) {
    // LinkColors is built in link, visited, hover order, the same order SetLinkColors takes.
    const LinkColors colors{RGB(0, 0, 255), RGB(85, 26, 139), RGB(255, 0, 0)};
    struct Case {
        bool hover;
        bool visited;
        COLORREF color;
    };
    const Case cases[] = {
        {true, false, colors.hover},
        {true, true, colors.hover},
        {false, true, colors.visited},
        {false, false, colors.link},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "hover " << each.hover << ", visited " << each.visited);
        EXPECT_EQ(LinkTextColor(colors, each.hover, each.visited), each.color);
    }
}

} // namespace
