#include "framework/gtk/controlevents.h"

#include "framework/cursor.h"
#include "framework/gtk/cursors.h"
#include "framework/staticcontrol.h"

// A static control reports a press of the primary button at once, as its platform does.
gboolean ControlEvents::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr || window->owner == nullptr || event->type != GDK_BUTTON_PRESS ||
        event->button != GDK_BUTTON_PRIMARY || (window->style & SS_NOTIFY) == 0) {
        return FALSE;
    }
    return window->owner->OnReflectedCommand(STN_CLICKED) ? TRUE : FALSE;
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

BOOL CWnd::OnReflectedCommand(UINT) {
    return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return FALSE;
}
