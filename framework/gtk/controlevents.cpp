#include "framework/gtk/controlevents.h"

#include "framework/graphics/cursor.h"
#include "framework/gtk/cursors.h"
#include "framework/windowing/doubleclick.h"
#include "framework/windowing/staticcontrol.h"

#include <algorithm>

namespace {

// True when the press completes a double click, by the desktop's double-click settings. The
// toolkit's own double-click event comes only after the second press, too late to tell it.
bool CompletesDoubleClick(HWND window, const GdkEventButton& press) {
    gint time = 0;
    gint distance = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time,
                 "gtk-double-click-distance", &distance, nullptr);
    // One for all controls: a press on another control ends a pending double click.
    static DoubleClickRule rule;
    return rule.Press(DoubleClickSettings{static_cast<std::uint32_t>(std::max(time, 0)), distance},
                      window->serial, press.time,
                      POINT{static_cast<LONG>(press.x_root), static_cast<LONG>(press.y_root)});
}

} // namespace

// A static control reports a press of the primary button at once, as its platform does: the
// second press of a double click as STN_DBLCLK, every other one as STN_CLICKED.
gboolean ControlEvents::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr || window->owner == nullptr || event->type != GDK_BUTTON_PRESS ||
        event->button != GDK_BUTTON_PRIMARY || (window->style & SS_NOTIFY) == 0) {
        return FALSE;
    }
    const UINT notification = CompletesDoubleClick(window, *event) ? STN_DBLCLK : STN_CLICKED;
    return window->owner->OnReflectedCommand(notification) ? TRUE : FALSE;
}

gboolean ControlEvents::OnEnter(GtkWidget* widget, GdkEventCrossing*, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    cursors::BeginSetCursor(widget);
    const bool set = window->owner != nullptr &&
                     window->owner->OnSetCursor(window->owner, HTCLIENT, WM_MOUSEMOVE);
    cursors::EndSetCursor(set);
    return FALSE;
}

void ControlEvents::Connect(HWND control) {
    const gpointer data = windowregistry::SerialData(control->serial);
    gtk_widget_add_events(control->widget, GDK_BUTTON_PRESS_MASK | GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(control->widget, "button-press-event", G_CALLBACK(OnButtonPress), data);
    g_signal_connect(control->widget, "enter-notify-event", G_CALLBACK(OnEnter), data);
}

HBRUSH ControlEvents::CtlColor(HWND control, CDC* dc) {
    return control->owner != nullptr ? control->owner->CtlColor(dc, CTLCOLOR_STATIC) : nullptr;
}
