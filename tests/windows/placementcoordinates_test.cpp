// A placement record on Windows is kept within reach in its own coordinates: workspace
// coordinates for a window that is no tool window, where a task bar at the left or the top of
// the primary monitor moves the origin. Wine shows no task bar that moves it, so the work areas
// of such a desktop are given here.
#include "framework/win32/placementcoordinates.h"
#include "framework/windowing/windowreach.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

RECT AsRect(const platform::Rect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

std::vector<RECT> AsRects(const std::vector<platform::Rect>& areas) {
    std::vector<RECT> rects;
    for (const platform::Rect& area : areas) {
        rects.push_back(AsRect(area));
    }
    return rects;
}

// Each rectangle as its four edges, which compare.
std::vector<std::array<int, 4>> Edges(const std::vector<platform::Rect>& areas) {
    std::vector<std::array<int, 4>> edges;
    for (const platform::Rect& area : areas) {
        edges.push_back({area.left, area.top, area.right, area.bottom});
    }
    return edges;
}

TEST(PlacementCoordinatesOnWindows, WorkAreasCountFromThePrimaryWorkAreaUnlessAToolWindow) {
    // Two 1920 x 1080 monitors side by side, the second one with no task bar.
    const struct {
        const char* taskBar;
        platform::Rect primaryWork;
        platform::Point origin;
    } desktops[] = {
        {"at the top", {0, 40, 1920, 1080}, {0, 40}},
        {"at the left", {62, 0, 1920, 1080}, {62, 0}},
        {"at the bottom", {0, 0, 1920, 1040}, {0, 0}},
    };
    for (const auto& desktop : desktops) {
        const std::vector<platform::Rect> onScreen{desktop.primaryWork, {1920, 0, 3840, 1080}};
        const platform::Point o = desktop.origin;
        const std::vector<platform::Rect> workspace{
            {desktop.primaryWork.left - o.x, desktop.primaryWork.top - o.y,
             desktop.primaryWork.right - o.x, desktop.primaryWork.bottom - o.y},
            {1920 - o.x, 0 - o.y, 3840 - o.x, 1080 - o.y}};
        EXPECT_EQ(Edges(InPlacementCoordinates(onScreen, false, o)), Edges(workspace))
            << desktop.taskBar;
        EXPECT_EQ(Edges(InPlacementCoordinates(onScreen, true, o)), Edges(onScreen))
            << desktop.taskBar;

        // A window saved at the top-left corner of the primary work area, as its record has it:
        // it stays there, where the screen's coordinates would have pushed it past the task bar.
        const RECT saved{0, 0, 200, 120};
        const RECT kept = KeepReachable(saved, AsRects(InPlacementCoordinates(onScreen, false, o)));
        EXPECT_EQ(kept.left, saved.left) << desktop.taskBar;
        EXPECT_EQ(kept.top, saved.top) << desktop.taskBar;
        // And a tool window's record, on the screen, is kept off the task bar.
        const RECT tool =
            KeepReachable(RECT{0, 0, 200, 120}, AsRects(InPlacementCoordinates(onScreen, true, o)));
        EXPECT_EQ(tool.left, 0) << desktop.taskBar;
        EXPECT_EQ(tool.top, desktop.primaryWork.top) << desktop.taskBar;
    }
}

} // namespace
