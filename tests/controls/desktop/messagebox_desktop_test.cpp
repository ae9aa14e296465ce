// The link label's error box, shown for real and read back from the toolkit's dialog.
#include "controls/hyperlink.h"
#include "tests/controls/desktop/controltemplates.h"
#include "tests/support/desktop/mainloop.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

namespace {

// What InspectAndClose saw of the box; found stays false until a visible message dialog is seen.
struct SeenBox {
    bool found = false;
    std::string text;
    std::string title;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    bool hasOk = false;
    bool hasCancel = false;
    bool hasImage = false;
};

// Finds the message box while it runs, notes what it shows and answers it with OK.
gboolean InspectAndClose(gpointer data) {
    auto* seen = static_cast<SeenBox*>(data);
    // Takes the last visible message dialog among the toplevels; g_list_free frees only the list,
    // not the windows.
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* box = nullptr;
    for (GList* each = windows; each != nullptr; each = each->next) {
        if (GTK_IS_MESSAGE_DIALOG(each->data) && gtk_widget_get_visible(GTK_WIDGET(each->data))) {
            box = GTK_WIDGET(each->data);
        }
    }
    g_list_free(windows);
    if (box == nullptr) {
        // Nothing shown yet: the timeout keeps polling every 20 ms.
        return G_SOURCE_CONTINUE;
    }
    seen->found = true;
    gchar* text = nullptr;
    // Reads the text into a newly allocated string, freed right after, and the message type
    // straight into the field.
    g_object_get(box, "text", &text, "message-type", &seen->type, nullptr);
    seen->text = text != nullptr ? text : "";
    g_free(text);
    seen->title = gtk_window_get_title(GTK_WINDOW(box)) != nullptr
                      ? gtk_window_get_title(GTK_WINDOW(box))
                      : "";
    seen->hasOk = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK) != nullptr;
    seen->hasCancel =
        gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL) != nullptr;
    // The image getter is deprecated in GTK 3; the macros silence that warning for this one call.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    seen->hasImage = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(box)) != nullptr;
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    // The OK response ends the box's modal run so ShowOpenError returns; G_SOURCE_REMOVE ends this
    // source.
    return G_SOURCE_REMOVE;
}

TEST(OpenErrorBox, AWarningWithTheCodeAndOneOkButtonUnderTheApplicationsName) {
    SeenBox seen;
    // Installed before ShowOpenError, which blocks while the box runs; the timeout fires from that
    // inner loop.
    const guint inspector = g_timeout_add(20, InspectAndClose, &seen);
    CLinkLabel::ShowOpenError(2);
    // A box never found leaves the source installed, still pointing at `seen`, so it is removed
    // here; once found, the source has already removed itself.
    if (!seen.found) {
        g_source_remove(inspector);
    }
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "Unable to open hyperlink:\n\nUnknown error (2) occurred.");
    EXPECT_EQ(seen.title, controltemplates::applicationName);
    EXPECT_EQ(seen.type, GTK_MESSAGE_WARNING);
    EXPECT_TRUE(seen.hasImage);
    EXPECT_TRUE(seen.hasOk);
    EXPECT_FALSE(seen.hasCancel);
}

} // namespace
