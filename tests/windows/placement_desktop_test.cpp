// A restored window on Windows keeps its title bar where the user can reach it, by the same rule
// as on the other desktop, whatever the settings file held: read back from the platform itself.
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/placement.h"
#include "tests/windows/workareaoracle.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <span>
#include <string>

namespace {

constexpr UINT dialogId = 4242;
// As the indicator's own window: a tool window with a caption, whose placement is in screen
// coordinates.
constexpr DialogTemplate toolWindow{dialogId,
                                    "Placement",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    WS_EX_TOOLWINDOW,
                                    0,
                                    0,
                                    66,
                                    62,
                                    "MS Sans Serif",
                                    8,
                                    {}};

// Runs `script` on the dialog's window once it is initialised, then ends the dialog.
class ScriptedDialog : public CDialog {
public:
    explicit ScriptedDialog(std::function<void(HWND)> script)
        : CDialog(dialogId), m_script(std::move(script)) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_script(m_hWnd);
        EndDialog(IDOK);
        return TRUE;
    }

private:
    std::function<void(HWND)> m_script;
};

// The title bar's top edge lies on a work area and shares at least one column with it.
bool CaptionReachable(const platform::Rect& window) {
    for (const platform::Rect& area : workareaoracle::WorkAreas()) {
        if (window.top >= area.top && window.top < area.bottom && window.left < area.right &&
            window.right > area.left) {
            return true;
        }
    }
    return false;
}

std::string Describe(const platform::Rect& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

TEST(WindowReachOnWindows, ARestoredWindowKeepsItsTitleBarOnAWorkArea) {
    AfxSetDialogTemplates(std::span(&toolWindow, 1));
    const struct {
        const char* name;
        RECT stored;
        bool staysPut;
    } records[] = {
        {"its caption just above the work area", {100, -20, 300, 180}, false},
        {"beyond the right edge, near the largest coordinate",
         {INT_MAX - 100, 100, INT_MAX, 300},
         false},
        {"below everything, near the largest coordinate", {100, INT_MAX - 50, 300, INT_MAX}, false},
        // 100 wide, as a 32-bit platform counts: its right edge wrapped past the largest one.
        {"its right edge past the largest coordinate",
         {INT_MAX - 98, 100, INT_MIN + 1, 300},
         false},
        {"far up and to the left", {INT_MIN, INT_MIN, INT_MIN + 200, INT_MIN + 200}, false},
        {"where it can be reached", {100, 100, 300, 300}, true},
    };
    for (const auto& record : records) {
        platform::Rect shown{};
        ScriptedDialog dialog([&](HWND window) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof placement;
            placement.showCmd = SW_SHOWNORMAL;
            placement.rcNormalPosition = record.stored;
            EXPECT_TRUE(SetWindowPlacement(window, &placement)) << record.name;
            shown = workareaoracle::WindowRect(window);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK) << record.name;
        EXPECT_TRUE(CaptionReachable(shown)) << record.name << ": " << Describe(shown);
        if (record.staysPut) {
            EXPECT_EQ(shown.left, record.stored.left) << record.name;
            EXPECT_EQ(shown.top, record.stored.top) << record.name;
        }
    }
    AfxSetDialogTemplates({});
}

} // namespace
