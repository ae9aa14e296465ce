// A window's accessible name reaches the toolkit's accessibility interface, where screen readers
// find it. (The end-to-end tests read it from the accessibility bus.)
#include "framework/staticcontrol.h"
#include "tests/desktop/mainloop.h"
#include "tests/desktop/scripteddialog.h"
#include "tests/desktop/testtemplates.h"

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

} // namespace
