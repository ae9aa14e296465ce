// What a composed frame really changed: the box of pixels that differ from what the window was
// last asked to show, whatever area was written to get there.
#include "picture/shownpixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The colour every buffer starts with, so writing grey again leaves the pixels just as they were
// last shown.
constexpr COLORREF grey = RGB(200, 200, 200);
constexpr COLORREF red = RGB(255, 0, 0);

// The edges are compared one by one, so the expected empty box {0, 0, 0, 0} matches only an
// exactly zero result.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Fills `rect` as the composer writes: what is there is saved first.
void Write(ShownPixels& shown, Surface& buffer, const RECT& rect, COLORREF color) {
    // BeforeWrite has to come before the fill so the pixels about to be overwritten can still be
    // seen; with the order swapped they would already hold the new colour.
    shown.BeforeWrite(buffer, rect);
    buffer.FillRect(rect, color);
}

// Each case starts from a grey buffer whose first change has already been taken, runs its steps,
// then checks the box TakeChanged reports, right and bottom exclusive.
TEST(ShownPixels, TheBoxOfPixelsThatDifferNotTheAreaWritten) {
    const struct {
        const char* name;
        int width;
        int height;
        std::function<void(ShownPixels&, Surface&)> steps;
        RECT changed;
    } cases[] = {
        {"the same colour written over everything",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             Write(shown, buffer, {0, 0, 10, 8}, grey);
         },
         {0, 0, 0, 0}},
        {"a square written and put back, as a disposal restores it",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             Write(shown, buffer, {2, 2, 6, 5}, red);
             Write(shown, buffer, {2, 2, 6, 5}, grey);
         },
         {0, 0, 0, 0}},
        {"everything cleared and redrawn but one corner pixel",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             Write(shown, buffer, {0, 0, 10, 8}, red);
             Write(shown, buffer, {0, 0, 10, 8}, grey);
             Write(shown, buffer, {9, 7, 10, 8}, red);
         },
         {9, 7, 10, 8}},
        {"two spots far apart: the box around both",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             // The spots span 1,6 to 2,7 and 7,1 to 9,2; the box around both takes the smaller
             // left and top (1, 1) and the larger right and bottom (9, 7).
             Write(shown, buffer, {1, 6, 2, 7}, red);
             Write(shown, buffer, {7, 1, 9, 2}, red);
         },
         {1, 1, 9, 7}},
        {"a write partly off the buffer",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             // Only the part inside the 10 x 8 buffer can differ, so the expected box is cut to
             // 0,0 to 2,2.
             Write(shown, buffer, {-3, -3, 2, 2}, red);
         },
         {0, 0, 2, 2}},
        {"a write too big to save counts whole, changed or not",
         300,
         300,
         [](ShownPixels& shown, Surface& buffer) {
             Write(shown, buffer, {0, 0, 300, 300}, grey);
         },
         {0, 0, 300, 300}},
        {"the window painted midway: the area written so far is repainted",
         10,
         8,
         [](ShownPixels& shown, Surface& buffer) {
             Write(shown, buffer, {2, 2, 4, 4}, red);
             // From here the red square counts as shown, so writing grey back is a change, unlike
             // the write-and-restore case.
             shown.WindowPainted();
             Write(shown, buffer, {2, 2, 4, 4}, grey);
         },
         {2, 2, 4, 4}},
        {"another picture: all of it",
         10,
         8,
         [](ShownPixels& shown, Surface&) { shown.ForgetShown(); },
         {0, 0, 10, 8}},
        {"nothing written", 10, 8, [](ShownPixels&, Surface&) {}, {0, 0, 0, 0}},
    };
    for (const auto& testCase : cases) {
        Surface buffer(testCase.width, testCase.height);
        // Filled before ShownPixels exists, so this grey is what its first TakeChanged hands over
        // as the whole buffer.
        buffer.FillRect({0, 0, testCase.width, testCase.height}, grey);
        ShownPixels shown;
        // A new one knows of nothing shown yet: the first change is the whole buffer.
        EXPECT_TRUE(SameRect(shown.TakeChanged(buffer), {0, 0, testCase.width, testCase.height}))
            << testCase.name;
        testCase.steps(shown, buffer);
        // Expected boxes are compared exactly, edge by edge.
        const RECT changed = shown.TakeChanged(buffer);
        EXPECT_TRUE(SameRect(changed, testCase.changed))
            << testCase.name << ": " << changed.left << "," << changed.top << " to "
            << changed.right << "," << changed.bottom;
        // Taken: the window shows the buffer now.
        EXPECT_TRUE(SameRect(shown.TakeChanged(buffer), {0, 0, 0, 0})) << testCase.name;
    }
}

} // namespace
