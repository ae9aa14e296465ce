// Tooltips through the toolkit, which watches the pointer itself: a window's own tip asks its
// object for the text each time it opens; a tool of a tooltip control has a fixed text.
#include "framework/windowing/backend.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"
#include "framework/windowing/windowevents.h"

namespace {

gboolean OnQueryTooltip(GtkWidget*, gint, gint, gboolean, GtkTooltip* tooltip, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    std::string text;
    if (window == nullptr || !WindowEvents::NeedToolTipText(window, text) || text.empty()) {
        return FALSE;
    }
    gtk_tooltip_set_text(tooltip, toolkittext::Readable(text.c_str()));
    return TRUE;
}

} // namespace

namespace platform {

void EnableToolTips(Window window, bool enable) {
    GtkWidget* widget = window->widget;
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnQueryTooltip),
                                         windowregistry::SerialData(window->serial));
    gtk_widget_set_has_tooltip(widget, enable ? TRUE : FALSE);
    if (enable) {
        g_signal_connect(widget, "query-tooltip", G_CALLBACK(OnQueryTooltip),
                         windowregistry::SerialData(window->serial));
    }
}

bool SetToolTipText(Window tool, const std::string& text) {
    gtk_widget_set_tooltip_text(tool->widget, toolkittext::Readable(text.c_str()));
    return true;
}

} // namespace platform
