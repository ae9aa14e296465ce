// How a top-level window sits on the screen, kept from the window manager's news: its outer
// rectangle, its normal rectangle and its show state.
#include "framework/gtk/placementtracking.h"

#include "framework/windowing/placement.h"
#include "framework/windowing/windowreach.h"

#include <algorithm>
#include <vector>

namespace placementtracking {
namespace {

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

bool SameSize(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}

// A window without a sizing border that the window manager sized otherwise (the user dragged an
// edge, or a resize through its menu or keys) gets its own size back. Window managers do offer
// hints that forbid resizing (a maximum size equal to the minimum, or no resize function in the
// Motif hints), but openbox and icewm then refuse to maximise as well. A size the window manager
// gives again and again after being put back (a screen too small for the window) is let be.
// Whether the size was put back.
bool PutBackKeptSize(HWND window, GdkWindow* surface, const RECT& outer) {
    const SIZE size = SizeOfRect(outer);
    if (!window->keepsItsSize || SameSize(size, window->keptSize)) {
        window->undoneTimes = 0;
        return false;
    }
    constexpr int timesToInsist = 3;
    window->undoneTimes = SameSize(size, window->undoneSize) ? window->undoneTimes + 1 : 1;
    window->undoneSize = size;
    if (window->undoneTimes > timesToInsist) {
        window->keptSize = size;
        window->undoneTimes = 0;
        return false;
    }
    gdk_window_resize(surface, window->keptSize.cx, window->keptSize.cy);
    return true;
}

// Takes the normal rectangle once the window manager's news of a change has all arrived, so that
// a move that belongs to maximising is not taken for a move of the normal window.
gboolean SampleNormalRect(gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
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
    // The server could not say where a window another program destroyed was.
    if (window->destroyedOutside) {
        return G_SOURCE_REMOVE;
    }
    const GdkWindowState state = StateOf(window);
    if (gtk_widget_get_mapped(window->widget) && (state & transientStates) == 0 &&
        !CoversAMonitor(outer)) {
        if (!PutBackKeptSize(window, surface, outer)) {
            window->normalRect = outer;
        }
        window->normalRectReported = false;
    } else if (const RECT* reported = ReportedBeforeMinimising(window, state)) {
        window->normalRect = *reported;
        window->normalRectReported = false;
    }
    return G_SOURCE_REMOVE;
}

void QueueSample(gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window != nullptr && !window->samplePending) {
        window->samplePending = true;
        g_idle_add(SampleNormalRect, data);
    }
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    // In the order the news came: a window that is normal now was normal where it was reported.
    HWND window = windowregistry::FindBySerialData(data);
    if (window != nullptr && gtk_widget_get_mapped(widget) &&
        (StateOf(window) & transientStates) == 0) {
        const RECT reported{event->x, event->y, event->x + event->width, event->y + event->height};
        if (!CoversAMonitor(reported)) {
            window->reportedNormalRect = reported;
            window->normalRectReported = true;
        }
    }
    QueueSample(data);
    return FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEvent*, gpointer data) {
    QueueSample(data);
    return FALSE;
}

gboolean OnShown(GtkWidget* widget, GdkEvent*, gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window != nullptr && window->maximizeWhenShown) {
        window->maximizeWhenShown = false;
        gtk_window_maximize(GTK_WINDOW(widget));
    }
    return FALSE;
}

// Whether the window manager has shown the window since it was last hidden (or ever): until
// then it knows nothing of its normal rectangle.
bool HasBeenShown(HWND window) {
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    return surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

} // namespace

const RECT* ReportedBeforeMinimising(HWND window, GdkWindowState state) {
    return (state & transientStates) == GDK_WINDOW_STATE_ICONIFIED && window->normalRectReported
               ? &window->reportedNormalRect
               : nullptr;
}

GdkWindowState StateOf(HWND window) {
    GdkWindow* surface = gtk_widget_get_window(window->widget);
    return surface != nullptr ? gdk_window_get_state(surface) : static_cast<GdkWindowState>(0);
}

void Connect(HWND window) {
    const gpointer data = windowregistry::SerialData(window->serial);
    g_signal_connect(window->widget, "configure-event", G_CALLBACK(OnConfigure), data);
    g_signal_connect(window->widget, "window-state-event", G_CALLBACK(OnWindowState), data);
    g_signal_connect(window->widget, "map-event", G_CALLBACK(OnShown), data);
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
        // A negative size is none (and is not taken below the smallest int).
        const SIZE client{std::max(1, std::max(0, size->cx) - titleBar.cx),
                          std::max(1, std::max(0, size->cy) - titleBar.cy)};
        gtk_window_resize(toplevel, client.cx, client.cy);
        window->keptSize = SIZE{client.cx + titleBar.cx, client.cy + titleBar.cy};
        window->undoneTimes = 0;
    }
    // A position the program asks for is the user's own (a restored placement): marked so,
    // window managers keep it even when part of the window lies off the screen.
    GdkGeometry unused{};
    gtk_window_set_geometry_hints(toplevel, nullptr, &unused, GDK_HINT_USER_POS);
    gtk_window_move(toplevel, x, y);
}

void Maximize(HWND window) {
    // Shown normal first, so that the window manager knows where it returns to.
    if (HasBeenShown(window)) {
        gtk_window_maximize(GTK_WINDOW(window->widget));
    } else {
        window->maximizeWhenShown = true;
    }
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
        // A maximised window stays maximised under its icon, as it restores; one that has not
        // been shown yet is maximised once it is.
        if (restoreToMaximized) {
            Maximize(window);
        }
        gtk_window_iconify(toplevel);
        break;
    case SW_SHOWMAXIMIZED:
        gtk_window_deiconify(toplevel);
        Maximize(window);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        window->maximizeWhenShown = false;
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
