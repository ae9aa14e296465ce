// A window's accessible name reaches the toolkit's accessibility interface, where screen readers
// find it, and so does the focus of a control that holds it. (The end-to-end tests read both
// from the accessibility bus.)
#include "framework/windowing/staticcontrol.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

// The layer's record of a window, to reach its widget.
#include "framework/gtk/windowrecord.h"

namespace {

class NamedDialog : public ScriptedDialog {
public:
    NamedDialog() : ScriptedDialog(testtemplates::statusLikeDialog) {}

    CStatic m_picture;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, testtemplates::pictureId, m_picture);
    }
};

std::string AccessibleName(CWnd& window) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(window.m_hWnd->widget));
    return name != nullptr ? name : "";
}

TEST(AccessibleName, IsWhatTheToolkitTellsScreenReaders) {
    NamedDialog dialog;
    dialog.RunScript([&] {
        for (const char* name : {"The reference host resolves", "", "Größe ✓"}) {
            dialog.m_picture.SetAccessibleName(name);
            EXPECT_EQ(AccessibleName(dialog.m_picture), name);
        }
        dialog.m_picture.SetAccessibleName(nullptr);
        EXPECT_EQ(AccessibleName(dialog.m_picture), "");
        dialog.EndDialog(IDOK);
    });
}

bool AccessibleStateHolds(CWnd& window, AtkStateType state) {
    AtkStateSet* states =
        atk_object_ref_state_set(gtk_widget_get_accessible(window.m_hWnd->widget));
    const bool holds = atk_state_set_contains_state(states, state) != FALSE;
    g_object_unref(states);
    return holds;
}

// A static control can hold the focus (which a screen reader follows), and keys still reach the
// dialog: Escape closes it.
TEST(AccessibleName, AStaticControlGivenTheFocusHoldsItWhileItsWindowIsActive) {
    NamedDialog dialog;
    EXPECT_EQ(dialog.RunScript([&] {
        dialog.m_picture.SetFocus();
        ASSERT_TRUE(xserver::WaitUntilFocused(dialog.m_hWnd));
        ASSERT_TRUE(mainloop::RunUntil(
            [&] { return AccessibleStateHolds(dialog.m_picture, ATK_STATE_FOCUSED); }));
        EXPECT_TRUE(AccessibleStateHolds(dialog.m_picture, ATK_STATE_FOCUSABLE));
        xserver::PressKey(XK_Escape);
    }),
              IDCANCEL);
}

} // namespace
