// What a person does to the window, sent as real input through the X server: the Escape and
// Return keys, the window manager's close request, a double click on the title bar, and the
// ways of asking for a context menu.
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using CallLog = std::vector<std::string>;

// Logs the handlers on the way from an input to the end of the run, and passes each on to the
// default handling.
class InputDialog : public ScriptedDialog {
public:
    explicit InputDialog(UINT templateId = testtemplates::statusLikeDialog,
                         bool swallowTitleDoubleClick = false)
        : ScriptedDialog(templateId), m_swallowTitleDoubleClick(swallowTitleDoubleClick) {}

    CallLog m_calls;
    POINT m_doubleClickPoint{};
    POINT m_contextMenuPoint{};

protected:
    void OnOK() override {
        m_calls.push_back("OnOK");
        ScriptedDialog::OnOK();
    }
    void OnCancel() override {
        m_calls.push_back("OnCancel");
        ScriptedDialog::OnCancel();
    }
    void OnClose() override {
        m_calls.push_back("OnClose");
        ScriptedDialog::OnClose();
    }
    void OnSysCommand(UINT id, LPARAM lParam) override {
        m_calls.push_back(id == SC_CLOSE ? "OnSysCommand(SC_CLOSE)" : "OnSysCommand");
        ScriptedDialog::OnSysCommand(id, lParam);
    }
    void OnNcLButtonDblClk(UINT hitTest, POINT point) override {
        m_calls.push_back(hitTest == HTCAPTION ? "OnNcLButtonDblClk(HTCAPTION)"
                                               : "OnNcLButtonDblClk");
        m_doubleClickPoint = point;
        if (!m_swallowTitleDoubleClick) {
            ScriptedDialog::OnNcLButtonDblClk(hitTest, point);
        }
    }

    void OnContextMenu(CWnd* window, POINT point) override {
        m_calls.push_back(window == this ? "OnContextMenu(this)" : "OnContextMenu");
        m_contextMenuPoint = point;
    }

private:
    bool m_swallowTitleDoubleClick;
};

// Where the title bar and the client area of the dialog are on the screen.
struct DialogAreas {
    POINT onTitle;
    POINT inClient;
};
DialogAreas AreasOf(CWnd& dialog) {
    RECT outer{};
    RECT client{};
    dialog.GetWindowRect(&outer);
    dialog.GetClientRect(&client);
    // The title bar is what the outer rectangle holds above the client area.
    const LONG titleHeight = (outer.bottom - outer.top) - client.bottom;
    return DialogAreas{POINT{outer.left + 4, outer.top + titleHeight / 2},
                       POINT{outer.left + client.right / 2, outer.bottom - client.bottom / 2}};
}

TEST(Input, KeysAndTheCloseRequestEndTheRunThroughTheirHandlers) {
    struct Case {
        const char* name;
        void (*send)(HWND window);
        CallLog calls;
        int result;
    };
    const Case cases[] = {
        {"Escape", [](HWND) { xserver::PressKey(XK_Escape); }, {"OnCancel"}, IDCANCEL},
        {"Return", [](HWND) { xserver::PressKey(XK_Return); }, {"OnOK"}, IDOK},
        {"keypad Enter", [](HWND) { xserver::PressKey(XK_KP_Enter); }, {"OnOK"}, IDOK},
        {"close request from the window manager",
         xserver::RequestClose,
         {"OnSysCommand(SC_CLOSE)", "OnClose", "OnCancel"},
         IDCANCEL},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        InputDialog dialog;
        const INT_PTR result = dialog.RunScript([&] {
            ASSERT_TRUE(xserver::WaitUntilFocused(dialog.m_hWnd));
            each.send(dialog.m_hWnd);
            // The run ends by itself once the handlers have had the input.
        });
        EXPECT_EQ(result, each.result);
        EXPECT_EQ(dialog.m_calls, each.calls);
    }
}

TEST(Input, ATitleBarDoubleClickMaximisesOnlyWithAMaximiseBoxAndAHandlerThatLetsIt) {
    struct Case {
        const char* name;
        UINT templateId;
        bool swallow;
        bool maximizes;
    };
    const Case cases[] = {
        {"maximise box, default handler", testtemplates::statusLikeDialog, false, true},
        {"no maximise box, default handler", testtemplates::noMaximizeBoxDialog, false, false},
        {"maximise box, handler that does nothing", testtemplates::statusLikeDialog, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        InputDialog dialog(each.templateId, each.swallow);
        dialog.RunScript([&] {
            ASSERT_TRUE(xserver::WaitUntilFocused(dialog.m_hWnd));
            // A point on the title bar, left of its title and away from its buttons: the title
            // bar is what the outer rectangle holds above the client area.
            RECT outer{};
            RECT client{};
            dialog.GetWindowRect(&outer);
            dialog.GetClientRect(&client);
            const LONG titleHeight = (outer.bottom - outer.top) - client.bottom;
            ASSERT_GT(titleHeight, 4);
            const POINT onTitle{outer.left + 4, outer.top + titleHeight / 2};
            xserver::DoubleClick(onTitle);
            ASSERT_TRUE(mainloop::RunUntil([&] { return !dialog.m_calls.empty(); }));
            EXPECT_EQ(dialog.m_calls.front(), "OnNcLButtonDblClk(HTCAPTION)");
            EXPECT_EQ(dialog.m_doubleClickPoint.x, onTitle.x);
            EXPECT_EQ(dialog.m_doubleClickPoint.y, onTitle.y);
            if (each.maximizes) {
                EXPECT_TRUE(
                    mainloop::RunUntil([&] { return xserver::IsMaximized(dialog.m_hWnd); }));
            } else {
                ASSERT_TRUE(xserver::SyncWithWindowManager(dialog));
                EXPECT_FALSE(xserver::IsMaximized(dialog.m_hWnd));
            }
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.m_calls.size(), each.maximizes ? 2U : 1U)
            << "a double click is one call, plus the maximise command when it maximises";
    }
}

TEST(Input, TheContextMenuIsAskedForInTheClientAreaAndFromTheKeyboard) {
    struct Case {
        const char* name;
        // Sends the input; gives the point the handler must get.
        POINT (*send)(const DialogAreas& areas);
    };
    const Case cases[] = {
        {"secondary click in the client area",
         [](const DialogAreas& areas) {
             xserver::Click(areas.inClient, 3);
             return areas.inClient;
         }},
        {"Shift+F10",
         [](const DialogAreas&) {
             xserver::PressKeyWith(XK_Shift_L, XK_F10);
             return POINT{-1, -1};
         }},
        {"menu key",
         [](const DialogAreas&) {
             xserver::PressKey(XK_Menu);
             return POINT{-1, -1};
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        InputDialog dialog;
        dialog.RunScript([&] {
            ASSERT_TRUE(xserver::WaitUntilFocused(dialog.m_hWnd));
            const POINT expected = each.send(AreasOf(dialog));
            ASSERT_TRUE(mainloop::RunUntil([&] { return !dialog.m_calls.empty(); }));
            EXPECT_EQ(dialog.m_calls, CallLog{"OnContextMenu(this)"});
            EXPECT_EQ(dialog.m_contextMenuPoint.x, expected.x);
            EXPECT_EQ(dialog.m_contextMenuPoint.y, expected.y);
            dialog.EndDialog(IDOK);
        });
    }
}

// Takes Escape without ending, so that a key the window manager's menu leaves to the window
// changes nothing.
class StayingDialog : public InputDialog {
protected:
    void OnCancel() override { m_calls.push_back("OnCancel"); }
};

TEST(Input, FTenWithoutShiftAndAClickOnTheTitleBarAskForNoContextMenu) {
    StayingDialog dialog;
    dialog.RunScript([&] {
        ASSERT_TRUE(xserver::WaitUntilFocused(dialog.m_hWnd));
        xserver::PressKey(XK_F10);
        xserver::Click(AreasOf(dialog).onTitle, 3);
        // The window manager's own menu may open there: Escape closes it.
        ASSERT_TRUE(xserver::SyncWithWindowManager(dialog));
        xserver::PressKey(XK_Escape);
        ASSERT_TRUE(xserver::SyncWithWindowManager(dialog));
        // Handled after all of the above: the only context menu is the one it asks for.
        xserver::PressKeyWith(XK_Shift_L, XK_F10);
        ASSERT_TRUE(mainloop::RunUntil([&] {
            return std::find(dialog.m_calls.begin(), dialog.m_calls.end(), "OnContextMenu(this)") !=
                   dialog.m_calls.end();
        }));
        std::erase(dialog.m_calls, "OnCancel");
        EXPECT_EQ(dialog.m_calls, CallLog{"OnContextMenu(this)"});
        EXPECT_EQ(dialog.m_contextMenuPoint.x, -1);
        EXPECT_EQ(dialog.m_contextMenuPoint.y, -1);
        dialog.EndDialog(IDOK);
    });
}

} // namespace
