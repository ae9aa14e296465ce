// What a window tells people who do not see it, or not yet: its accessible name, read by
// screen readers through the toolkit's accessibility interface, and its tooltip.
#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowevents.h"
#include "framework/windowing/window.h"

#include <gtk/gtk.h>

namespace {

gboolean OnQueryTooltip(GtkWidget*, gint, gint, gboolean, GtkTooltip* tooltip, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    CString text;
    if (window == nullptr || !WindowEvents::NeedToolTipText(window, text) || text.IsEmpty()) {
        return FALSE;
    }
    gtk_tooltip_set_text(tooltip, toolkittext::Readable(text));
    return TRUE;
}

} // namespace

void CWnd::SetAccessibleName(LPCTSTR name) {
    if (!IsWindow(m_hWnd)) {
        return;
    }
    atk_object_set_name(gtk_widget_get_accessible(m_hWnd->widget), toolkittext::Readable(name));
}

void CWnd::EnableToolTips(BOOL enable) {
    if (!IsWindow(m_hWnd)) {
        return;
    }
    GtkWidget* widget = m_hWnd->widget;
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(OnQueryTooltip),
                                         windowregistry::SerialData(m_hWnd->serial));
    gtk_widget_set_has_tooltip(widget, enable ? TRUE : FALSE);
    if (enable) {
        g_signal_connect(widget, "query-tooltip", G_CALLBACK(OnQueryTooltip),
                         windowregistry::SerialData(m_hWnd->serial));
    }
}
