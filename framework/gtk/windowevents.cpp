/*
 * Delivers the toolkit's signals for a window to the handlers of the object attached to it (its
 * owner), or to default behaviour when it has none. Connect passes the window's serial as each
 * signal's user data, so every callback first looks the window up and does nothing once it is
 * gone. Destruction runs in a fixed order: Retire sends OnDestroy down the tree parent first, ends
 * a modal dialog or loop, unlinks the window from its parent, then Release stops timers, detaches
 * owners and frees the records. DestroyTree adds the widget's destruction after all that.
 */
#include "framework/gtk/windowevents.h"

#include "framework/gtk/directpaint.h"
#include "framework/gtk/placementtracking.h"
#include "framework/gtk/statictext.h"
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"

namespace {

gboolean OnDraw(GtkWidget* widget, cairo_t* context, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    // The context is valid only for this signal; it is cleared below once the paint ends, so no
    // later code draws through a stale context.
    window->paintContext = context;
    directpaint::BeginPaint(window);
    WindowEvents::Paint(window);
    // The handler may have destroyed the window.
    if (windowregistry::FindBySerialData(data) == window) {
        directpaint::EndPaint(window);
        window->paintContext = nullptr;
    }
    // A top-level window's children still paint themselves over its client area.
    return widget == window->content ? FALSE : TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    if (HWND window = windowregistry::FindBySerialData(data)) {
        WindowEvents::SysCommand(window, SC_CLOSE);
    }
    return TRUE; // the handlers decide whether the window goes
}

// Only the three Enter keys and Escape are claimed (TRUE), and Key acts on them only for a dialog;
// every other key returns FALSE and goes on to the toolkit.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_Escape:
        WindowEvents::Key(window, event->keyval);
        return TRUE;
    default:
        return FALSE;
    }
}

// A double click on the title bar goes to the handlers, not to the toolkit.
gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    GtkWidget* titlebar = gtk_window_get_titlebar(GTK_WINDOW(widget));
    if (window == nullptr || titlebar == nullptr || event->type != GDK_2BUTTON_PRESS ||
        event->button != GDK_BUTTON_PRIMARY) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    GtkAllocation titleArea{};
    gtk_widget_get_allocation(titlebar, &titleArea);
    // The press is translated into title-bar coordinates: with a title bar 40 high, a press at y =
    // 45 there lies outside and is left to the toolkit.
    if (!gtk_widget_translate_coordinates(widget, titlebar, static_cast<int>(event->x),
                                          static_cast<int>(event->y), &x, &y) ||
        x < 0 || y < 0 || x >= titleArea.width || y >= titleArea.height) {
        return FALSE;
    }
    WindowEvents::TitleDoubleClick(
        window, POINT{static_cast<LONG>(event->x_root), static_cast<LONG>(event->y_root)});
    return TRUE;
}

// The toolkit destroys a widget whose window another program destroyed (a window manager's
// kill, a raw XDestroyWindow): the layer's window goes with it, as if DestroyWindow had run.
// After DestroyWindow itself the window is already forgotten here.
void OnToolkitDestroy(GtkWidget*, gpointer data) {
    if (HWND window = windowregistry::FindBySerialData(data)) {
        WindowEvents::Retire(window);
    }
}

} // namespace

void WindowEvents::Connect(HWND window) {
    // The serial, not the record's address, is the user data: a signal arriving after Forget finds
    // no window instead of reading a freed record.
    const gpointer data = windowregistry::SerialData(window->serial);
    g_signal_connect(window->widget, "destroy", G_CALLBACK(OnToolkitDestroy), data);
    // A child window has no content container, so it gets only drawing and destruction; a
    // top-level window draws on its content so that children paint over it.
    if (window->content == nullptr) {
        g_signal_connect(window->widget, "draw", G_CALLBACK(OnDraw), data);
        return;
    }
    g_signal_connect(window->content, "draw", G_CALLBACK(OnDraw), data);
    g_signal_connect(window->widget, "delete-event", G_CALLBACK(OnDelete), data);
    g_signal_connect(window->widget, "key-press-event", G_CALLBACK(OnKeyPress), data);
    g_signal_connect(window->widget, "button-press-event", G_CALLBACK(OnButtonPress), data);
    placementtracking::Connect(window);
}

void WindowEvents::Paint(HWND window) {
    if (window->owner != nullptr) {
        window->owner->OnPaint();
    } else {
        PaintWindowDefault(window);
    }
}

void WindowEvents::Timer(HWND window, UINT_PTR id) {
    if (window->owner != nullptr) {
        window->owner->OnTimer(id);
    }
}

void WindowEvents::SendDestroy(HWND window) {
    if (window->owner != nullptr) {
        window->owner->OnDestroy();
    }
    // Iterates a copy, so an OnDestroy handler that changes the children list does not break the
    // loop.
    for (HWND child : std::vector<HWND>(window->children)) {
        SendDestroy(child);
    }
}

void WindowEvents::DestroyTree(HWND window) {
    // Taken before Retire, which frees the record through Release.
    GtkWidget* widget = window->widget;
    Retire(window);
    gtk_widget_destroy(widget);
}

void WindowEvents::Retire(HWND window) {
    SendDestroy(window);
    // A dialog destroyed during its modal run, by DestroyWindow or by another program, ends the
    // run as cancelled: the user saw it close.
    if (auto* dialog = dynamic_cast<CDialog*>(window->owner);
        dialog != nullptr && dialog->m_modalRunning) {
        dialog->EndDialog(IDCANCEL);
    }
    if (window->modalLoop != nullptr) {
        g_main_loop_quit(window->modalLoop);
    }
    // Unlinked before Release frees the record, so the parent's list never keeps a freed pointer.
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    Release(window);
}

void WindowEvents::Release(HWND window) {
    // Children go first, depth-first, while this record's list is still readable; Forget below
    // deletes the record.
    for (HWND child : window->children) {
        Release(child);
    }
    // Removing each timer source means no Timer callback comes for a forgotten window.
    for (const auto& [id, source] : window->timers) {
        g_source_remove(source);
    }
    // The owner is detached so it no longer names the freed record or its serial.
    if (window->owner != nullptr) {
        window->owner->m_hWnd = nullptr;
        window->owner->m_windowSerial = 0;
    }
    windowregistry::Forget(window);
}

void WindowEvents::SysCommand(HWND window, UINT command) {
    if (window->owner != nullptr) {
        window->owner->OnSysCommand(command, 0);
    } else if (command == SC_CLOSE) {
        DestroyTree(window);
    }
}

void WindowEvents::TitleDoubleClick(HWND window, POINT point) {
    if (window->owner != nullptr) {
        window->owner->OnNcLButtonDblClk(HTCAPTION, point);
    }
}

void WindowEvents::Key(HWND window, guint keyval) {
    auto* dialog = dynamic_cast<CDialog*>(window->owner);
    if (dialog == nullptr) {
        return;
    }
    if (keyval == GDK_KEY_Escape) {
        dialog->OnCancel();
    } else {
        dialog->OnOK();
    }
}

void WindowEvents::Posted(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window->owner != nullptr) {
        window->owner->OnPostedMessage(message, wParam, lParam);
    }
}

BOOL WindowEvents::NeedToolTipText(HWND window, CString& text) {
    return window->owner != nullptr ? window->owner->OnNeedToolTipText(text) : FALSE;
}

void PaintWindowDefault(HWND window) {
    // A static text control paints itself here and ends the default paint.
    if (statictext::Paint(window)) {
        return;
    }
    cairo_t* context = window->paintContext;
    // Only a child window with the SS_BLACKFRAME style gets a frame; any other window is left
    // unpainted.
    if (window->parent == nullptr || (window->style & SS_TYPEMASK) != SS_BLACKFRAME) {
        return;
    }
    // A black frame: a one-pixel outline just inside the control's edges.
    const int width = gtk_widget_get_allocated_width(window->widget);
    const int height = gtk_widget_get_allocated_height(window->widget);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, 1);
    // The half-pixel offset puts the one-pixel line on pixel centres: a 100 by 20 control gets a
    // rectangle from (0.5, 0.5) of size 99 by 19, covering pixels 0 to 99 and 0 to 19 exactly.
    cairo_rectangle(context, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(context);
}
