// Windows over GTK: a top-level window is a GtkWindow whose client area is a fixed container, a
// child control a drawing area in it.
#include "framework/windowing/backend.h"

#include "framework/gtk/directpaint.h"
#include "framework/gtk/icons.h"
#include "framework/gtk/placementtracking.h"
#include "framework/gtk/statictext.h"
#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowsignals.h"
#include "framework/resources/resources.h"
#include "framework/windowing/windowevents.h"

#include <algorithm>

namespace {

// Holds the window's serial, not its pointer, so a tick after the window is gone finds nothing,
// together with the caller's timer id.
struct TimerTarget {
    std::uint64_t serial;
    UINT_PTR id;
};

gboolean OnTimerElapsed(gpointer data) {
    const auto* target = static_cast<const TimerTarget*>(data);
    if (HWND window = windowregistry::FindBySerial(target->serial)) {
        WindowEvents::Timer(window, target->id);
    }
    // The source keeps running until StopTimer removes it, even while its window cannot be found.
    return G_SOURCE_CONTINUE;
}

bool IsTopLevel(HWND window) {
    return window->parent == nullptr;
}

} // namespace

namespace platform {

bool IsLiveWindow(Window window) {
    return windowregistry::IsLive(window);
}

void ReportEventsOf(Window) {
    // Every window reports its signals from the moment it is made.
}

bool Destroy(Window window) {
    windowsignals::DestroyTree(window);
    return true;
}

void SetText(Window window, const std::string& text) {
    // The stored text is the repaired copy, so GetText returns that and not the bytes the caller
    // passed.
    window->text = toolkittext::Readable(text.c_str());
    if (IsTopLevel(window)) {
        gtk_window_set_title(GTK_WINDOW(window->widget), window->text);
        // A custom header bar shows its own title, so it is updated as well; other kinds of title
        // bar are left as they are.
        if (GtkWidget* titlebar = gtk_window_get_titlebar(GTK_WINDOW(window->widget));
            GTK_IS_HEADER_BAR(titlebar)) {
            gtk_header_bar_set_title(GTK_HEADER_BAR(titlebar), window->text);
        }
    } else {
        gtk_widget_queue_draw(window->widget);
    }
}

std::string GetText(Window window) {
    return window->text.str();
}

Icon SetIcon(Window window, Icon icon, bool big) {
    // The slot is a reference into the window, so this assignment replaces the small or big icon
    // in place.
    HICON& slot = big ? window->bigIcon : window->smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (IsTopLevel(window)) {
        GList* list = nullptr;
        // Both icons are sent again each time, small first; an icon without a pixbuf is left out,
        // and a null list is passed when neither has one.
        for (HICON each : {window->smallIcon, window->bigIcon}) {
            if (GdkPixbuf* picture = icons::PixbufOf(each)) {
                list = g_list_append(list, picture);
            }
        }
        gtk_window_set_icon_list(GTK_WINDOW(window->widget), list);
        g_list_free(list);
    }
    return previous;
}

bool Reposition(Window window, Window insertAfter, int x, int y, int width, int height,
                unsigned flags) {
    const SIZE size{width, height};
    if (IsTopLevel(window)) {
        // For a top-level window, z order means only keep-above for the topmost and not-topmost
        // markers; any other insertAfter is ignored.
        if ((flags & SWP_NOZORDER) == 0 &&
            (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
            gtk_window_set_keep_above(GTK_WINDOW(window->widget), insertAfter == HWND_TOPMOST);
        }
        // The placement call is skipped only when both moving and sizing are off; e.g. with
        // SWP_NOMOVE alone, the current outer left and top are kept and the new size is applied.
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            const RECT outer = placementtracking::OuterRect(window);
            const bool move = (flags & SWP_NOMOVE) == 0;
            placementtracking::MoveOuter(window, move ? x : outer.left, move ? y : outer.top,
                                         (flags & SWP_NOSIZE) == 0 ? &size : nullptr);
        }
        return true;
    }
    // A child is moved inside its parent's fixed container; its size becomes a size request, with
    // negative values clamped to 0.
    if ((flags & SWP_NOMOVE) == 0) {
        gtk_fixed_move(GTK_FIXED(window->parent->content), window->widget, x, y);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        gtk_widget_set_size_request(window->widget, std::max(0, width), std::max(0, height));
    }
    return true;
}

bool Show(Window window, unsigned showCommand) {
    const bool wasVisible = IsVisible(window);
    if (IsTopLevel(window)) {
        // Every command goes to placement tracking first; here the widget is shown for any command
        // except SW_HIDE.
        placementtracking::ApplyShowCommand(window, showCommand, false);
        if (showCommand != SW_HIDE) {
            gtk_widget_show(window->widget);
        }
    } else {
        gtk_widget_set_visible(window->widget, showCommand != SW_HIDE);
    }
    return wasVisible;
}

void Focus(Window window) {
    // The toolkit focuses only widgets that say they can take it; on the original platform any
    // window can.
    gtk_widget_set_can_focus(window->widget, TRUE);
    gtk_widget_grab_focus(window->widget);
}

Rect WindowRect(Window window) {
    if (IsTopLevel(window)) {
        return placementtracking::OuterRect(window);
    }
    // A child's rectangle: its origin is translated into the top-level and offset by the
    // top-level's screen origin, and its size is the client size.
    const RECT client = ClientRect(window);
    int x = 0;
    int y = 0;
    GtkWidget* toplevel = window->parent->widget;
    if (gtk_widget_translate_coordinates(window->widget, toplevel, 0, 0, &x, &y)) {
        const RECT outer = placementtracking::OuterRect(window->parent);
        GdkWindow* surface = gtk_widget_get_window(toplevel);
        // The tracked outer position stands in until the top-level is mapped and its surface can
        // report a real origin.
        int originX = outer.left;
        int originY = outer.top;
        if (surface != nullptr && gtk_widget_get_mapped(toplevel)) {
            gdk_window_get_origin(surface, &originX, &originY);
        }
        x += originX;
        y += originY;
    }
    return RECT{x, y, x + client.right, y + client.bottom};
}

Rect ClientRect(Window window) {
    GtkWidget* area = IsTopLevel(window) ? window->content : window->widget;
    int width = gtk_widget_get_allocated_width(area);
    int height = gtk_widget_get_allocated_height(area);
    // Before realisation there is no allocation to read, so the size request is used; an unset
    // request of -1 is clamped to 0 below.
    if (!gtk_widget_get_realized(area)) {
        gtk_widget_get_size_request(area, &width, &height);
    }
    return RECT{0, 0, std::max(0, width), std::max(0, height)};
}

bool IsMinimized(Window window) {
    return IsTopLevel(window) &&
           (placementtracking::StateOf(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool IsVisible(Window window) {
    return gtk_widget_get_visible(window->widget) != FALSE;
}

int ControlId(Window window) {
    return window->id;
}

Window ChildWithId(Window window, int id) {
    // Only direct children are searched, and the first one with the id is returned.
    const auto child = std::ranges::find(window->children, id, &HWND__::id);
    return child != window->children.end() ? *child : nullptr;
}

bool StartTimer(Window window, std::uintptr_t id, unsigned elapse) {
    // Restarting an id first removes its earlier source, so each id has at most one source.
    StopTimer(window, id);
    // The destroy notify frees the TimerTarget whenever the source is removed, whether by
    // StopTimer or by GLib.
    window->timers[id] = g_timeout_add_full(
        G_PRIORITY_DEFAULT, elapse, OnTimerElapsed, new TimerTarget{window->serial, id},
        [](gpointer data) { delete static_cast<TimerTarget*>(data); });
    return true;
}

bool StopTimer(Window window, std::uintptr_t id) {
    const auto timer = window->timers.find(id);
    if (timer == window->timers.end()) {
        return false;
    }
    g_source_remove(timer->second);
    window->timers.erase(timer);
    return true;
}

void Invalidate(Window window, const Rect* area, bool) {
    // Any thread: only the serial is read here; the GUI thread looks the window up.
    if (area == nullptr) {
        // PaintNow is tried first; a redraw is queued only when it did not paint.
        windowregistry::RunOnWindow(window->serial, [](HWND live) {
            if (!directpaint::PaintNow(live, nullptr)) {
                gtk_widget_queue_draw(live->widget);
            }
        });
        return;
    }
    // The rectangle is captured by value because the GUI thread runs this later; negative widths
    // and heights are clamped to 0.
    windowregistry::RunOnWindow(window->serial, [area = *area](HWND live) {
        if (!directpaint::PaintNow(live, &area)) {
            gtk_widget_queue_draw_area(live->widget, area.left, area.top,
                                       std::max(0, area.right - area.left),
                                       std::max(0, area.bottom - area.top));
        }
    });
}

bool Post(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Any thread, as Invalidate.
    windowregistry::RunOnWindow(window->serial, [message, wParam, lParam](HWND live) {
        WindowEvents::Posted(live, message, wParam, lParam);
    });
    return true;
}

void PaintDefault(Window window) {
    statictext::Paint(window);
}

void SysCommandDefault(Window window, unsigned command, std::intptr_t) {
    if (!IsTopLevel(window)) {
        return;
    }
    // The low four bits are masked off before matching, so commands that differ only in those bits
    // behave the same.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // When Close returns false, the window is destroyed along with its tree; a true result
        // leaves it open.
        if (!WindowEvents::Close(window)) {
            windowsignals::DestroyTree(window);
        }
        break;
    case SC_MINIMIZE:
        Show(window, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        Show(window, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        Show(window, SW_RESTORE);
        break;
    default:
        break;
    }
}

void TitleDoubleClickDefault(Window window, unsigned hitTest, Point) {
    // Only a caption double-click on a window with a maximise box toggles its state; going through
    // SysCommand lets handlers see the toggle as a title-bar command.
    if (hitTest != HTCAPTION || (window->style & WS_MAXIMIZEBOX) == 0) {
        return;
    }
    const bool maximized = (placementtracking::StateOf(window) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    windowsignals::SysCommand(window, maximized ? SC_RESTORE : SC_MAXIMIZE);
}

} // namespace platform
