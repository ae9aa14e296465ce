#include "framework/placement.h"

#include "framework/gtk/placementtracking.h"

#include <algorithm>
#include <limits>

namespace placementtracking {
namespace {

constexpr auto transientStates =
    static_cast<GdkWindowState>(GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED |
                                GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED);

gpointer SerialData(HWND window) {
    return reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(window->serial));
}

HWND WindowOf(gpointer data) {
    return windowregistry::FindBySerial(
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data)));
}

// The toolkit sizes a window by its client area; the title bar comes on top of that.
SIZE TitleBarSize(HWND window) {
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(window->widget), &width, &height);
    GtkRequisition full{};
    if (gtk_widget_get_realized(window->widget)) {
        full.width = gtk_widget_get_allocated_width(window->widget);
        full.height = gtk_widget_get_allocated_height(window->widget);
    } else {
        // The least it needs: its natural width follows the whole caption, which it cuts short.
        gtk_widget_get_preferred_size(window->widget, &full, nullptr);
    }
    return SIZE{std::max(0, full.width - width), std::max(0, full.height - height)};
}

// Whether `rect` covers a whole monitor or its work area: where a window that is being maximised
// or made full-screen lands, whatever its state says yet.
bool CoversAMonitor(const RECT& rect) {
    GdkDisplay* display = gdk_display_get_default();
    const int monitors = display != nullptr ? gdk_display_get_n_monitors(display) : 0;
    for (int i = 0; i < monitors; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle geometry{};
        GdkRectangle workArea{};
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &workArea);
        for (const GdkRectangle& area : {geometry, workArea}) {
            if (rect.left == area.x && rect.top == area.y && rect.right == area.x + area.width &&
                rect.bottom == area.y + area.height) {
                return true;
            }
        }
    }
    return false;
}

// Takes the normal rectangle once the window manager's news of a change has all arrived, so that
// a move that belongs to maximising is not taken for a move of the normal window.
gboolean SampleNormalRect(gpointer data) {
    HWND window = WindowOf(data);
    if (window == nullptr) {
        return G_SOURCE_REMOVE;
    }
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    if (surface == nullptr) {
        window->samplePending = false;
        return G_SOURCE_REMOVE;
    }
    // The rectangle is asked of the server first and the state checked after a round trip: the
    // window manager may already have moved the window for a new state whose news is still on
    // its way (the corner of the screen when maximising). News that came in meanwhile is taken
    // first, and the sample is taken again. Some window managers move the window before they
    // announce the new state at all: a rectangle that covers a whole monitor is never taken.
    const RECT outer = OuterRect(window);
    gdk_display_sync(gdk_window_get_display(surface));
    if (gdk_events_pending()) {
        return G_SOURCE_CONTINUE;
    }
    window->samplePending = false;
    if (gtk_widget_get_mapped(window->widget) && (StateOf(window) & transientStates) == 0 &&
        !CoversAMonitor(outer)) {
        window->normalRect = outer;
    }
    return G_SOURCE_REMOVE;
}

gboolean OnWindowManagerNews(GtkWidget*, GdkEvent*, gpointer data) {
    HWND window = WindowOf(data);
    if (window != nullptr && !window->samplePending) {
        window->samplePending = true;
        g_idle_add(SampleNormalRect, data);
    }
    return FALSE;
}

// Whether the rectangle shares at least one pixel with the work area; one that only touches
// its right or bottom edge lies wholly outside.
bool Overlaps(const RECT& rect, const GdkRectangle& area) {
    return rect.left < std::int64_t{area.x} + area.width && rect.right > area.x &&
           rect.top < std::int64_t{area.y} + area.height && rect.bottom > area.y;
}

// Squared distance between a rectangle and a monitor's work area; 0 when they touch or overlap.
std::int64_t Distance(const RECT& rect, const GdkRectangle& area) {
    const std::int64_t dx = std::max<std::int64_t>(
        {0, std::int64_t{area.x} - rect.right, std::int64_t{rect.left} - (area.x + area.width)});
    const std::int64_t dy = std::max<std::int64_t>(
        {0, std::int64_t{area.y} - rect.bottom, std::int64_t{rect.top} - (area.y + area.height)});
    return dx * dx + dy * dy;
}

} // namespace

GdkWindowState StateOf(HWND window) {
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    return surface != nullptr ? gdk_window_get_state(surface) : static_cast<GdkWindowState>(0);
}

void Connect(HWND window) {
    const gpointer data = SerialData(window);
    g_signal_connect(window->widget, "configure-event", G_CALLBACK(OnWindowManagerNews), data);
    g_signal_connect(window->widget, "window-state-event", G_CALLBACK(OnWindowManagerNews), data);
}

RECT OuterRect(HWND window) {
    GtkWindow* toplevel = GTK_WINDOW(window->widget);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Before the window shows, these are where and how large it is going to be.
    gtk_window_get_position(toplevel, &x, &y);
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    if (surface != nullptr && gtk_widget_get_mapped(window->widget)) {
        // The frame has no invisible margin, so the surface is the outer rectangle. Its size is
        // the server's as soon as a change is reported; the toolkit's own sizes catch up only
        // at its next layout, after a sample of the normal rectangle may already have been taken.
        return RECT{x, y, x + gdk_window_get_width(surface), y + gdk_window_get_height(surface)};
    }
    gtk_window_get_size(toplevel, &width, &height);
    const SIZE titleBar = TitleBarSize(window);
    return RECT{x, y, x + width + titleBar.cx, y + height + titleBar.cy};
}

void MoveOuter(HWND window, int x, int y, const SIZE* size) {
    GtkWindow* toplevel = GTK_WINDOW(window->widget);
    if (size != nullptr) {
        const SIZE titleBar = TitleBarSize(window);
        gtk_window_resize(toplevel, std::max(1, size->cx - titleBar.cx),
                          std::max(1, size->cy - titleBar.cy));
    }
    // A position the program asks for is the user's own (a restored placement): marked so,
    // window managers keep it even when part of the window lies off the screen.
    GdkGeometry unused{};
    gtk_window_set_geometry_hints(toplevel, nullptr, &unused, GDK_HINT_USER_POS);
    gtk_window_move(toplevel, x, y);
}

RECT KeepReachable(RECT rect) {
    GdkDisplay* display = gdk_display_get_default();
    const int monitors = display != nullptr ? gdk_display_get_n_monitors(display) : 0;
    GdkRectangle nearest{};
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < monitors; ++i) {
        GdkRectangle area{};
        gdk_monitor_get_workarea(gdk_display_get_monitor(display, i), &area);
        if (Overlaps(rect, area)) {
            return rect;
        }
        const std::int64_t distance = Distance(rect, area);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = area;
        }
    }
    if (monitors == 0) {
        return rect;
    }
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    const std::int64_t left = std::clamp<std::int64_t>(
        rect.left, nearest.x, std::max<std::int64_t>(nearest.x, nearest.x + nearest.width - width));
    const std::int64_t top = std::clamp<std::int64_t>(
        rect.top, nearest.y,
        std::max<std::int64_t>(nearest.y, nearest.y + nearest.height - height));
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
                static_cast<LONG>(top + height)};
}

void ApplyShowCommand(HWND window, UINT showCommand, bool restoreToMaximized) {
    GtkWindow* toplevel = GTK_WINDOW(window->widget);
    switch (showCommand) {
    case SW_HIDE:
        gtk_widget_hide(window->widget);
        return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // A maximised window stays maximised under its icon, as it restores.
        if (restoreToMaximized) {
            gtk_window_maximize(toplevel);
        }
        gtk_window_iconify(toplevel);
        break;
    case SW_SHOWMAXIMIZED:
        gtk_window_deiconify(toplevel);
        gtk_window_maximize(toplevel);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        gtk_window_deiconify(toplevel);
        gtk_window_unmaximize(toplevel);
        break;
    default: // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE: the state stays
        break;
    }
    // A window that has not been shown yet appears when its modal run starts.
    if (gtk_widget_get_realized(window->widget)) {
        gtk_widget_show(window->widget);
    }
}

} // namespace placementtracking

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (!IsWindow(window) || placement == nullptr || window->parent != nullptr) {
        return FALSE;
    }
    // The state as of the last event handled: a key that closes the window comes after the news
    // of every change the user saw before pressing it.
    const GdkWindowState state = placementtracking::StateOf(window);
    const bool iconified = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    const bool maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = iconified && maximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = iconified   ? SW_SHOWMINIMIZED
                         : maximized ? SW_SHOWMAXIMIZED
                                     : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // A normal window is where the server has it now. The samples alone can't be trusted with
    // that: the window manager may finish placing a new window after the last event it sends.
    const bool normal =
        gtk_widget_get_mapped(window->widget) && (state & placementtracking::transientStates) == 0;
    placement->rcNormalPosition =
        normal ? placementtracking::OuterRect(window) : window->normalRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (!IsWindow(window) || placement == nullptr || window->parent != nullptr) {
        return FALSE;
    }
    // Leave any maximised or minimised state first, so the move applies to the normal one. Only
    // then: restoring a normal window has the window manager confirm where it is, news that
    // would arrive after the new normal rectangle and replace it.
    if (gtk_widget_get_mapped(window->widget) &&
        (placementtracking::StateOf(window) &
         (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)) != 0) {
        placementtracking::ApplyShowCommand(window, SW_RESTORE, false);
    }
    const RECT normal = placementtracking::KeepReachable(placement->rcNormalPosition);
    const SIZE size{normal.right - normal.left, normal.bottom - normal.top};
    const RECT current = placementtracking::OuterRect(window);
    const bool resize =
        size.cx != current.right - current.left || size.cy != current.bottom - current.top;
    placementtracking::MoveOuter(window, normal.left, normal.top, resize ? &size : nullptr);
    // Kept at once: a window that starts maximised or minimised never reports a normal move.
    window->normalRect = normal;
    placementtracking::ApplyShowCommand(window, placement->showCmd,
                                        (placement->flags & WPF_RESTORETOMAXIMIZED) != 0);
    return TRUE;
}
