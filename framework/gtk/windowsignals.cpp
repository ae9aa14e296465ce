#include "framework/gtk/windowsignals.h"

#include "framework/graphics/cursor.h"
#include "framework/gtk/cursors.h"
#include "framework/gtk/directpaint.h"
#include "framework/gtk/placementtracking.h"
#include "framework/windowing/backend.h"
#include "framework/windowing/doubleclick.h"
#include "framework/windowing/staticcontrol.h"
#include "framework/windowing/windowevents.h"

#include <algorithm>

namespace windowsignals {
namespace {

gboolean OnDraw(GtkWidget* widget, cairo_t* context, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    window->paintContext = context;
    directpaint::BeginPaint(window);
    Paint(window);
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
        SysCommand(window, SC_CLOSE);
    }
    return TRUE; // the handlers decide whether the window goes
}

// Where a context menu asked for from the keyboard is placed: by the window, not the pointer.
constexpr platform::Point fromKeyboard{-1, -1};

// Enter and Escape are a dialog's OK and Cancel buttons, and Shift+F10 and the menu key ask for
// its context menu, as on other desktops.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    const bool shift = (event->state & GDK_SHIFT_MASK) != 0;
    switch (event->keyval) {
    case GDK_KEY_Menu:
        return WindowEvents::ContextMenu(window, fromKeyboard) ? TRUE : FALSE;
    case GDK_KEY_F10:
        return shift && WindowEvents::ContextMenu(window, fromKeyboard) ? TRUE : FALSE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        WindowEvents::Command(window, IDOK, 0, nullptr);
        return TRUE;
    case GDK_KEY_Escape:
        WindowEvents::Command(window, IDCANCEL, 0, nullptr);
        return TRUE;
    default:
        return FALSE;
    }
}

// A double click on the title bar goes to the handlers, not to the toolkit.
gboolean OnTitleBarPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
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
    if (!gtk_widget_translate_coordinates(widget, titlebar, static_cast<int>(event->x),
                                          static_cast<int>(event->y), &x, &y) ||
        x < 0 || y < 0 || x >= titleArea.width || y >= titleArea.height) {
        return FALSE;
    }
    const POINT point{static_cast<LONG>(event->x_root), static_cast<LONG>(event->y_root)};
    if (!WindowEvents::TitleDoubleClick(window, HTCAPTION, point)) {
        platform::TitleDoubleClickDefault(window, HTCAPTION, point);
    }
    return TRUE;
}

// A press of the secondary button in the client area asks for the context menu there; one on
// the title bar is left to the toolkit, whose menu is the window manager's.
gboolean OnContextPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr || event->type != GDK_BUTTON_PRESS ||
        event->button != GDK_BUTTON_SECONDARY) {
        return FALSE;
    }
    GtkAllocation client{};
    gtk_widget_get_allocation(window->content, &client);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(window->content), &originX, &originY);
    const int x = static_cast<int>(event->x_root) - originX - client.x;
    const int y = static_cast<int>(event->y_root) - originY - client.y;
    if (x < 0 || y < 0 || x >= client.width || y >= client.height) {
        return FALSE;
    }
    const platform::Point point{static_cast<std::int32_t>(event->x_root),
                                static_cast<std::int32_t>(event->y_root)};
    return WindowEvents::ContextMenu(window, point) ? TRUE : FALSE;
}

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

// A static control reports a press of the primary button at once, as its platform does: the
// second press of a double click as STN_DBLCLK, every other one as STN_CLICKED.
gboolean OnControlPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr || window->parent == nullptr || event->type != GDK_BUTTON_PRESS ||
        event->button != GDK_BUTTON_PRIMARY || (window->style & SS_NOTIFY) == 0) {
        return FALSE;
    }
    const UINT notification = CompletesDoubleClick(window, *event) ? STN_DBLCLK : STN_CLICKED;
    return WindowEvents::Command(window->parent, window->id, notification, window) ? TRUE : FALSE;
}

gboolean OnControlEnter(GtkWidget* widget, GdkEventCrossing*, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window == nullptr) {
        return FALSE;
    }
    cursors::BeginSetCursor(widget);
    cursors::EndSetCursor(WindowEvents::SetCursor(window, window, HTCLIENT, WM_MOUSEMOVE));
    return FALSE;
}

// The toolkit destroys a widget whose window another program destroyed (a window manager's
// kill, a raw XDestroyWindow): the layer's window goes with it, as if DestroyWindow had run.
// After DestroyWindow itself the window is already forgotten here.
void OnToolkitDestroy(GtkWidget*, gpointer data) {
    if (HWND window = windowregistry::FindBySerialData(data)) {
        Retire(window);
    }
}

void ReportDestroying(HWND window) {
    WindowEvents::Destroying(window);
    // Its children may be gone already: the handler may have destroyed one.
    for (HWND child : std::vector<HWND>(window->children)) {
        if (windowregistry::IsLive(child)) {
            ReportDestroying(child);
        }
    }
}

void Release(HWND window) {
    for (HWND child : window->children) {
        Release(child);
    }
    for (const auto& [id, source] : window->timers) {
        g_source_remove(source);
    }
    // The core lets go first, so that no other thread reaches the record once it is freed.
    WindowEvents::Gone(window);
    windowregistry::Forget(window);
}

} // namespace

void Connect(HWND window) {
    const gpointer data = windowregistry::SerialData(window->serial);
    g_signal_connect(window->widget, "destroy", G_CALLBACK(OnToolkitDestroy), data);
    if (window->content == nullptr) {
        g_signal_connect(window->widget, "draw", G_CALLBACK(OnDraw), data);
        return;
    }
    g_signal_connect(window->content, "draw", G_CALLBACK(OnDraw), data);
    g_signal_connect(window->widget, "delete-event", G_CALLBACK(OnDelete), data);
    g_signal_connect(window->widget, "key-press-event", G_CALLBACK(OnKeyPress), data);
    g_signal_connect(window->widget, "button-press-event", G_CALLBACK(OnTitleBarPress), data);
    g_signal_connect(window->widget, "button-press-event", G_CALLBACK(OnContextPress), data);
    placementtracking::Connect(window);
}

void ConnectControl(HWND control) {
    const gpointer data = windowregistry::SerialData(control->serial);
    gtk_widget_add_events(control->widget, GDK_BUTTON_PRESS_MASK | GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(control->widget, "button-press-event", G_CALLBACK(OnControlPress), data);
    g_signal_connect(control->widget, "enter-notify-event", G_CALLBACK(OnControlEnter), data);
}

void Paint(HWND window) {
    if (!WindowEvents::Paint(window)) {
        platform::PaintDefault(window);
    }
}

void SysCommand(HWND window, UINT command) {
    if (!WindowEvents::SysCommand(window, command, 0)) {
        platform::SysCommandDefault(window, command, 0);
    }
}

void DestroyTree(HWND window) {
    GtkWidget* widget = window->widget;
    Retire(window);
    gtk_widget_destroy(widget);
}

void Retire(HWND window) {
    ReportDestroying(window);
    if (!windowregistry::IsLive(window)) {
        return;
    }
    if (window->modalLoop != nullptr) {
        g_main_loop_quit(window->modalLoop);
    }
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    Release(window);
}

} // namespace windowsignals
