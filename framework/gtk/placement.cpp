// A top-level window's placement over the toolkit: its show state as the window manager reports
// it, its normal rectangle as placementtracking keeps it, and the monitors' work areas.
#include "framework/windowing/backend.h"

#include "framework/gtk/placementtracking.h"
#include "framework/windowing/placement.h"
#include "framework/windowing/windowreach.h"

#include <vector>

namespace platform {

bool GetPlacement(Window window, WindowPlacement& placement) {
    // The state as of the last event handled: a key that closes the window comes after the news
    // of every change the user saw before pressing it.
    const GdkWindowState state = placementtracking::StateOf(window);
    const bool iconified = (state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    const bool maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0 || window->maximizeWhenShown;
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = iconified && maximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement.showCmd = iconified ? SW_SHOWMINIMIZED : maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.ptMinPosition = POINT{-1, -1};
    placement.ptMaxPosition = POINT{-1, -1};
    // A normal window is where the server has it now. The samples alone can't be trusted with
    // that: the window manager may finish placing a new window after the last event it sends.
    // A window another program destroyed has only its samples left.
    const bool normal = gtk_widget_get_mapped(window->widget) && !window->destroyedOutside &&
                        (state & placementtracking::transientStates) == 0;
    // A minimised one may not have had its last news confirmed yet (a close request can come
    // in right behind the news of minimising).
    const RECT* reported = placementtracking::ReportedBeforeMinimising(window, state);
    placement.rcNormalPosition = normal                ? placementtracking::OuterRect(window)
                                 : reported != nullptr ? *reported
                                                       : window->normalRect;
    return true;
}

bool SetPlacement(Window window, const WindowPlacement& placement) {
    // Leave any maximised or minimised state first, so the move applies to the normal one. Only
    // then: restoring a normal window has the window manager confirm where it is, news that
    // would arrive after the new normal rectangle and replace it.
    if (gtk_widget_get_mapped(window->widget) &&
        (placementtracking::StateOf(window) &
         (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)) != 0) {
        placementtracking::ApplyShowCommand(window, SW_RESTORE, false);
    }
    const RECT& normal = placement.rcNormalPosition;
    const SIZE size = SizeOfRect(normal);
    const SIZE current = SizeOfRect(placementtracking::OuterRect(window));
    const bool resize = size.cx != current.cx || size.cy != current.cy;
    placementtracking::MoveOuter(window, normal.left, normal.top, resize ? &size : nullptr);
    // Kept at once: a window that starts maximised or minimised never reports a normal move.
    window->normalRect = normal;
    window->normalRectReported = false;
    placementtracking::ApplyShowCommand(window, placement.showCmd,
                                        (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    return true;
}

std::vector<Rect> WorkAreas(Window) {
    // The record is in screen coordinates.
    std::vector<Rect> areas;
    GdkDisplay* display = gdk_display_get_default();
    const int monitors = display != nullptr ? gdk_display_get_n_monitors(display) : 0;
    for (int i = 0; i < monitors; ++i) {
        GdkRectangle area{};
        gdk_monitor_get_workarea(gdk_display_get_monitor(display, i), &area);
        areas.push_back(Rect{area.x, area.y, area.x + area.width, area.y + area.height});
    }
    return areas;
}

} // namespace platform
