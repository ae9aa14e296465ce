// The top-level window as the X server and the window manager see it: its name, keep-above,
// its position and its client size.
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TopLevelWindow, SetWindowTextNamesTheWindowForTheWindowManager) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        for (const char* title : {"Hestrak", "Another title", ""}) {
            dialog.SetWindowText(title);
            EXPECT_TRUE(mainloop::RunUntil([&] {
                return xserver::NetWmName(dialog.m_hWnd) == title;
            })) << "_NET_WM_NAME is \""
                << xserver::NetWmName(dialog.m_hWnd) << "\", not \"" << title << "\"";
            EXPECT_EQ(dialog.GetWindowText(), title);
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(TopLevelWindow, TopMostKeepsTheWindowAboveAndNotTopMostLetsGo) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        const RECT before = xserver::ScreenRect(dialog.m_hWnd);
        const UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE;
        ASSERT_FALSE(xserver::HasNetWmState(dialog.m_hWnd, "_NET_WM_STATE_ABOVE"));
        for (const bool topMost : {true, false, true}) {
            dialog.SetWindowPos(topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keepPlace);
            EXPECT_TRUE(mainloop::RunUntil([&] {
                return xserver::HasNetWmState(dialog.m_hWnd, "_NET_WM_STATE_ABOVE") == topMost;
            })) << (topMost ? "HWND_TOPMOST" : "HWND_NOTOPMOST");
        }
        EXPECT_TRUE(rects::Same(xserver::ScreenRect(dialog.m_hWnd), before))
            << "SWP_NOMOVE | SWP_NOSIZE moved the window to "
            << rects::Describe(xserver::ScreenRect(dialog.m_hWnd));
        // SWP_NOZORDER leaves the order alone whatever the insert-after value says. The window
        // manager takes requests in order, so once the move is done, a change of order asked
        // for before it would be done too.
        dialog.SetWindowPos(HWND_NOTOPMOST, before.left + 10, before.top + 10, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_TRUE(mainloop::RunUntil(
            [&] { return xserver::ScreenRect(dialog.m_hWnd).left == before.left + 10; }));
        EXPECT_TRUE(xserver::HasNetWmState(dialog.m_hWnd, "_NET_WM_STATE_ABOVE"));
        dialog.EndDialog(IDOK);
    });
}

TEST(TopLevelWindow, AMoveLandsExactlyWhereAskedAndGetWindowRectAgreesWithTheServer) {
    const POINT targets[] = {{400, 400}, {0, 0}, {123, 77}, {900, 700}};
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        RECT start{};
        dialog.GetWindowRect(&start);
        const LONG width = start.right - start.left;
        const LONG height = start.bottom - start.top;
        for (const POINT& target : targets) {
            SCOPED_TRACE("move to " + std::to_string(target.x) + ", " + std::to_string(target.y));
            dialog.SetWindowPos(nullptr, target.x, target.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            const RECT wanted{target.x, target.y, target.x + width, target.y + height};
            EXPECT_TRUE(mainloop::RunUntil([&] {
                return rects::Same(xserver::ScreenRect(dialog.m_hWnd), wanted);
            })) << "the X window is at "
                << rects::Describe(xserver::ScreenRect(dialog.m_hWnd)) << ", not "
                << rects::Describe(wanted);
            RECT reported{};
            EXPECT_TRUE(mainloop::RunUntil([&] {
                dialog.GetWindowRect(&reported);
                return rects::Same(reported, wanted);
            })) << "GetWindowRect says "
                << rects::Describe(reported);
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(TopLevelWindow, ClientAreaIsTheTemplateSizeInPixels) {
    ScriptedDialog dialog(testtemplates::statusLikeDialog);
    dialog.RunScript([&] {
        RECT client{};
        dialog.GetClientRect(&client);
        // 66 x 62 dialog units at base units of 6 x 13 pixels.
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, 99);
        EXPECT_EQ(client.bottom, 101);
        // The outer rectangle holds the client area and a title bar above it.
        const RECT outer = xserver::ScreenRect(dialog.m_hWnd);
        EXPECT_GE(outer.right - outer.left, client.right);
        EXPECT_GT(outer.bottom - outer.top, client.bottom);
        dialog.EndDialog(IDOK);
    });
}

TEST(TopLevelWindow, BeforeItShowsGetWindowRectSaysWhereItWillBe) {
    // Measured during initialisation, where a program restores its placement; the template's
    // caption is wider than the window, which the window must not follow.
    class MeasuredBeforeShowing : public ScriptedDialog {
    public:
        MeasuredBeforeShowing() : ScriptedDialog(testtemplates::statusLikeDialog) {}
        RECT m_beforeShowing{};

    protected:
        BOOL OnInitDialog() override {
            const BOOL result = ScriptedDialog::OnInitDialog();
            GetWindowRect(&m_beforeShowing);
            return result;
        }
    };
    MeasuredBeforeShowing dialog;
    dialog.RunScript([&] {
        EXPECT_TRUE(mainloop::RunUntil([&] {
            return rects::Same(xserver::ScreenRect(dialog.m_hWnd), dialog.m_beforeShowing);
        })) << "said "
            << rects::Describe(dialog.m_beforeShowing) << ", shows at "
            << rects::Describe(xserver::ScreenRect(dialog.m_hWnd));
        dialog.EndDialog(IDOK);
    });
}

} // namespace
