// Window placement against the window manager: the normal rectangle and show state read back
// after moves, maximising and minimising, rectangles out of reach, a placement read back after
// it was applied, and the size a window keeps against resizing from outside.
#include "framework/windowing/placement.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// Sets length before the call, as GetWindowPlacement expects; a failed call is recorded as a
// non-fatal expectation and the zero-filled placement is still returned.
WINDOWPLACEMENT PlacementOf(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    EXPECT_TRUE(GetWindowPlacement(window, &placement));
    return placement;
}

// Fields follow the WINDOWPLACEMENT order (length, flags, showCmd, minimised point, maximised
// point, normal rectangle). Both points are set to (-1, -1), so the caller chooses only the show
// state, flags and normal rectangle.
WINDOWPLACEMENT Placement(UINT showCmd, const RECT& normal, UINT flags = 0) {
    return WINDOWPLACEMENT{sizeof(WINDOWPLACEMENT), flags, showCmd, {-1, -1}, {-1, -1}, normal};
}

// Waits until GetWindowPlacement reports `showCmd` with `normal`.
::testing::AssertionResult ReportsPlacement(HWND window, UINT showCmd, const RECT& normal,
                                            UINT flags = 0) {
    // Kept outside the loop so that, if the wait fails, the message can show the last placement
    // that was read.
    WINDOWPLACEMENT placement{};
    const bool held = mainloop::RunUntil([&] {
        placement = PlacementOf(window);
        // Flags are compared exactly, so a caller that expects WPF_RESTORETOMAXIMIZED must pass
        // it, and any flag the caller did not name fails the check.
        return placement.showCmd == showCmd && rects::Same(placement.rcNormalPosition, normal) &&
               placement.flags == flags;
    });
    if (held) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "reported show state " << placement.showCmd << ", flags " << placement.flags
           << ", normal " << rects::Describe(placement.rcNormalPosition) << "; wanted " << showCmd
           << ", flags " << flags << ", normal " << rects::Describe(normal);
}

// Moves the normal window to (x, y) and waits until the server shows it there and the layer
// has taken all the news of it.
RECT MoveTo(CWnd& window, LONG x, LONG y) {
    // SWP_NOSIZE keeps the current size, so the expected rectangle is the current one shifted to
    // (x, y).
    window.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT wanted{};
    window.GetWindowRect(&wanted);
    // rects::At keeps the size and moves the corner. For example, a 120 x 140 window moved to
    // (300, 200) is expected at {300, 200, 420, 340}.
    wanted = rects::At(wanted, x, y);
    EXPECT_TRUE(mainloop::RunUntil([&] {
        return rects::Same(xserver::ScreenRect(window.m_hWnd), wanted);
    })) << "the window is at "
        << rects::Describe(xserver::ScreenRect(window.m_hWnd));
    EXPECT_TRUE(ReportsPlacement(window.m_hWnd, SW_SHOWNORMAL, wanted));
    // The window manager may confirm the move once more; that news must be in before the test
    // changes the placement, or it would pass for news of the change.
    EXPECT_TRUE(xserver::SyncWithWindowManager(window));
    // Handles what is already queued, so no leftover notice is delivered after the caller has
    // changed the placement.
    mainloop::RunPending();
    return wanted;
}

TEST(Placement, AfterAMoveReportsThatNormalRectangle) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        for (const POINT& target : {POINT{300, 200}, POINT{40, 500}}) {
            // MoveTo waits for the report of the normal rectangle where the server shows it.
            MoveTo(dialog, target.x, target.y);
            // The read-back length must stay the size of the structure after each move.
            EXPECT_EQ(PlacementOf(dialog.m_hWnd).length, sizeof(WINDOWPLACEMENT));
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(Placement, MaximisedKeepsTheNormalRectangleAndRestoresToIt) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        const RECT start = MoveTo(dialog, 300, 200);
        // The new normal rectangle is deliberately away from the current position, 50 pixels left
        // and up with the same size. Restoring to it therefore shows that the rectangle given in
        // the placement was stored, rather than the one on screen.
        const RECT normal = rects::At(start, 250, 150);
        const WINDOWPLACEMENT maximized = Placement(SW_SHOWMAXIMIZED, normal);
        ASSERT_TRUE(SetWindowPlacement(dialog.m_hWnd, &maximized));
        // Each step is awaited in turn: the server's maximised state, then the reported placement,
        // then the window covering the work area.
        EXPECT_TRUE(mainloop::RunUntil([&] { return xserver::IsMaximized(dialog.m_hWnd); }));
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWMAXIMIZED, normal));
        EXPECT_TRUE(mainloop::RunUntil([&] {
            return rects::Same(xserver::ScreenRect(dialog.m_hWnd), xserver::WorkArea());
        })) << "maximised to "
            << rects::Describe(xserver::ScreenRect(dialog.m_hWnd));

        dialog.ShowWindow(SW_RESTORE);
        EXPECT_TRUE(mainloop::RunUntil([&] {
            return !xserver::IsMaximized(dialog.m_hWnd) &&
                   rects::Same(xserver::ScreenRect(dialog.m_hWnd), normal);
        })) << "restored to "
            << rects::Describe(xserver::ScreenRect(dialog.m_hWnd));
        // After restoring, the window manager's maximised state is gone and the reported normal
        // rectangle is still the one that was applied.
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, normal));
        dialog.EndDialog(IDOK);
    });
}

TEST(Placement, MinimisedReportsWhetherItRestoresToMaximised) {
    struct Case {
        const char* name;
        bool maximizedFirst;
        bool byWindowManager;
    };
    // The cases cover both starting states, normal and maximised, and both ways of minimising: the
    // program's own call or an iconify request sent to the window manager.
    const Case cases[] = {
        {"normal, ShowWindow(SW_MINIMIZE)", false, false},
        {"normal, iconified by the window manager", false, true},
        {"maximised, ShowWindow(SW_MINIMIZE)", true, false},
        {"maximised, iconified by the window manager", true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a fresh dialog, so a minimised or maximised state cannot carry over into
        // the next case.
        ScriptedDialog dialog(testtemplates::statusLikeDialog);
        dialog.RunScript([&] {
            const RECT normal = MoveTo(dialog, 320, 240);
            if (each.maximizedFirst) {
                dialog.ShowWindow(SW_SHOWMAXIMIZED);
                ASSERT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWMAXIMIZED, normal));
            }
            if (each.byWindowManager) {
                xserver::RequestIconify(dialog.m_hWnd);
            } else {
                dialog.ShowWindow(SW_MINIMIZE);
            }
            EXPECT_TRUE(mainloop::RunUntil([&] { return xserver::IsIconic(dialog.m_hWnd); }));
            // In all four cases the normal rectangle stays the one from MoveTo. Only the flag
            // differs: WPF_RESTORETOMAXIMIZED is expected exactly when the window was maximised
            // before it was minimised.
            EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWMINIMIZED, normal,
                                         each.maximizedFirst ? WPF_RESTORETOMAXIMIZED : 0));
            EXPECT_TRUE(dialog.IsIconic());
            dialog.EndDialog(IDOK);
        });
    }
}

// A rectangle of `size` at (x, y), its right and bottom edges wrapping past the largest
// coordinate as on a 32-bit platform.
RECT WrappingRect(LONG x, LONG y, LONG width, LONG height) {
    // Adds as unsigned 32-bit values, so the sum wraps instead of overflowing a signed addition.
    // For example, a width of 200 at x = INT_MAX - 98 gives a right edge past the largest 32-bit
    // value.
    const auto wrapped = [](LONG first, LONG extent) {
        return static_cast<LONG>(static_cast<std::uint32_t>(first) +
                                 static_cast<std::uint32_t>(extent));
    };
    return RECT{x, y, wrapped(x, width), wrapped(y, height)};
}

TEST(Placement, AWindowThatCannotBeReachedComesBackOntoTheNearestWorkArea) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        const RECT area = xserver::WorkArea();
        // std::clamp needs its low bound not above its high bound. This check only rules out an
        // empty work area.
        ASSERT_GT(area.right - area.left, 0);
        const RECT start = MoveTo(dialog, 100, 100);
        const LONG width = start.right - start.left;
        const LONG height = start.bottom - start.top;
        struct Case {
            const char* name;
            POINT asked;
            // Out of reach (wholly off the work area, or its title bar off it): it must end at
            // the nearest place that is wholly on the work area. Otherwise it must be kept.
            bool outOfReach;
        };
        const Case cases[] = {
            {"far right and below", {5000, 5000}, true},
            {"far left and above", {-3000, -3000}, true},
            {"off the left edge only", {-500, 100}, true},
            {"below only", {200, 3000}, true},
            {"its title bar above the top edge", {200, -60}, true},
            // Its right and bottom edges beyond the largest coordinate.
            {"at the largest coordinates", {INT_MAX - 98, INT_MAX - 98}, true},
            {"at the smallest coordinates", {INT_MIN, INT_MIN}, true},
            {"overlapping the left edge", {-20, 100}, false},
            {"overlapping the bottom right corner", {area.right - 40, area.bottom - 40}, false},
            {"wholly on the screen", {500, 400}, false},
        };
        for (const Case& each : cases) {
            SCOPED_TRACE(each.name);
            const RECT asked = WrappingRect(each.asked.x, each.asked.y, width, height);
            // Moves the asked position into the work area and keeps the size. For example, (5000,
            // 5000) becomes (area.right - width, area.bottom - height), and (-500, 100) becomes
            // (area.left, 100).
            const RECT inside =
                rects::At(start, std::clamp(asked.left, area.left, area.right - width),
                          std::clamp(asked.top, area.top, area.bottom - height));
            // Cases that stay in reach expect the asked rectangle unchanged, even where it
            // overlaps an edge.
            const RECT wanted = each.outOfReach ? inside : asked;
            const WINDOWPLACEMENT placement = Placement(SW_SHOWNORMAL, asked);
            ASSERT_TRUE(SetWindowPlacement(dialog.m_hWnd, &placement));
            // Some window managers keep every window wholly on the screen themselves.
            const auto arrived = [&] {
                const RECT shown = xserver::ScreenRect(dialog.m_hWnd);
                // The clamped rectangle is accepted in place of the asked one only when the window
                // manager itself keeps windows on screen.
                return rects::Same(shown, wanted) ||
                       (xserver::WindowManagerKeepsWindowsOnScreen() && rects::Same(shown, inside));
            };
            EXPECT_TRUE(mainloop::RunUntil(arrived))
                << "the window is at " << rects::Describe(xserver::ScreenRect(dialog.m_hWnd))
                << ", not " << rects::Describe(wanted);
            // The reported normal rectangle must match wherever the server shows the window,
            // whichever of the two accepted rectangles it reached.
            EXPECT_TRUE(
                ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, xserver::ScreenRect(dialog.m_hWnd)));
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(Placement, APlacementReadBackIsTheOneApplied) {
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximised" : "normal");
        ScriptedDialog dialog(testtemplates::statusLikeDialog);
        dialog.RunScript([&] {
            const RECT normal = MoveTo(dialog, 210, 330);
            if (maximized) {
                dialog.ShowWindow(SW_SHOWMAXIMIZED);
                // Waits until the window covers the work area before reading, so the placement and
                // screen rectangle read next are those of the finished maximise.
                ASSERT_TRUE(mainloop::RunUntil([&] {
                    return rects::Same(xserver::ScreenRect(dialog.m_hWnd), xserver::WorkArea());
                }));
            }
            const UINT showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
            ASSERT_TRUE(ReportsPlacement(dialog.m_hWnd, showCmd, normal));
            const RECT onScreen = xserver::ScreenRect(dialog.m_hWnd);

            // Applies back exactly what was read. Doing so must change neither the show state, the
            // normal rectangle nor the screen position.
            const WINDOWPLACEMENT before = PlacementOf(dialog.m_hWnd);
            ASSERT_TRUE(SetWindowPlacement(dialog.m_hWnd, &before));
            // Lets the window manager act on the request first. A move it made in response would
            // then already be visible to the checks that follow.
            ASSERT_TRUE(xserver::SyncWithWindowManager(dialog));
            EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, showCmd, normal));
            EXPECT_TRUE(mainloop::RunUntil([&] {
                return rects::Same(xserver::ScreenRect(dialog.m_hWnd), onScreen);
            })) << "moved to "
                << rects::Describe(xserver::ScreenRect(dialog.m_hWnd));
            // Applying the read-back placement must not toggle the maximised state either way.
            EXPECT_EQ(xserver::IsMaximized(dialog.m_hWnd), maximized);
            dialog.EndDialog(IDOK);
        });
    }
}

// Waits until the window shows at `rect` and stays there once the window manager has carried out
// everything asked so far.
::testing::AssertionResult SettlesAt(CWnd& window, const RECT& rect) {
    const auto there = [&] { return rects::Same(xserver::ScreenRect(window.m_hWnd), rect); };
    // Waits, syncs with the window manager, then checks again. This confirms the window stays at
    // the rectangle, and does not just pass through it before a later resize or move lands.
    if (mainloop::RunUntil(there) && xserver::SyncWithWindowManager(window) &&
        mainloop::RunUntil(there)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the window is at " << rects::Describe(xserver::ScreenRect(window.m_hWnd)) << ", not "
           << rects::Describe(rect);
}

// Another program asks for the window to be 120 pixels wider and 90 taller.
void ResizeFromOutside(HWND window) {
    const RECT rect = xserver::ScreenRect(window);
    // The new size is taken from the current screen rectangle, so it is always 120 x 90 larger
    // than what is shown now.
    xserver::RequestResize(window, SIZE{rect.right - rect.left + 120, rect.bottom - rect.top + 90});
}

TEST(Sizing, WithoutASizingBorderTheWindowKeepsItsSizeAndStillMaximises) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        const RECT normal = MoveTo(dialog, 200, 150);
        // The template has no sizing border, so the outside request must leave the window at its
        // normal rectangle.
        ResizeFromOutside(dialog.m_hWnd);
        EXPECT_TRUE(SettlesAt(dialog, normal));
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, normal));

        // Maximising is the window manager's, asked for as a pager or the user asks.
        xserver::RequestMaximize(dialog.m_hWnd, true);
        EXPECT_TRUE(mainloop::RunUntil([&] { return xserver::IsMaximized(dialog.m_hWnd); }));
        EXPECT_TRUE(SettlesAt(dialog, xserver::WorkArea()));
        // While maximised, the placement still reports the normal rectangle from before
        // maximising.
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWMAXIMIZED, normal));
        xserver::RequestMaximize(dialog.m_hWnd, false);
        EXPECT_TRUE(mainloop::RunUntil([&] { return !xserver::IsMaximized(dialog.m_hWnd); }));
        EXPECT_TRUE(SettlesAt(dialog, normal));
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, normal));
        dialog.EndDialog(IDOK);
    });
}

TEST(Sizing, ASizeTheProgramSetsIsTheOneKept) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        MoveTo(dialog, 150, 120);
        dialog.SetWindowPos(nullptr, 0, 0, 150, 170, SWP_NOMOVE | SWP_NOZORDER);
        // The rectangle keeps the corner from MoveTo and adds the size that was set: 150 + 150 =
        // 300 and 120 + 170 = 290.
        const RECT sized{150, 120, 300, 290};
        EXPECT_TRUE(SettlesAt(dialog, sized));
        ResizeFromOutside(dialog.m_hWnd);
        // A size the program set must also resist a resize from outside; the window settles back
        // at it.
        EXPECT_TRUE(SettlesAt(dialog, sized));
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, sized));
        dialog.EndDialog(IDOK);
    });
}

TEST(Sizing, WithASizingBorderTheWindowTakesTheNewSize) {
    ScriptedDialog dialog(testtemplates::sizingBorderDialog);
    dialog.RunScript([&] {
        const RECT normal = MoveTo(dialog, 200, 150);
        ResizeFromOutside(dialog.m_hWnd);
        // Only the right and bottom edges move: the corner stays and the size grows by the 120 x
        // 90 asked for.
        const RECT resized{normal.left, normal.top, normal.right + 120, normal.bottom + 90};
        EXPECT_TRUE(SettlesAt(dialog, resized));
        EXPECT_TRUE(ReportsPlacement(dialog.m_hWnd, SW_SHOWNORMAL, resized));
        dialog.EndDialog(IDOK);
    });
}

} // namespace
