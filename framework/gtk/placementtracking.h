// How a top-level window sits on the screen: its outer rectangle, its normal rectangle as the
// window manager reports it, and its show state.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace placementtracking {

// The states in which the window is not where its normal rectangle says.
inline constexpr auto transientStates =
    static_cast<GdkWindowState>(GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED |
                                GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED);

// Keeps the window's normal rectangle up to date from the window manager's news.
void Connect(HWND window);
// The state as the window manager last reported it: minimised, maximised and the like.
GdkWindowState StateOf(HWND window);

// The outer rectangle on the screen, title bar included; before the window shows, where it
// is going to be.
RECT OuterRect(HWND window);
// Moves the outer top-left corner to (x, y) and, when `size` is set, sizes the outer rectangle
// (the size a window without a sizing border keeps from then on).
void MoveOuter(HWND window, int x, int y, const SIZE* size);
// The last rectangle reported while the window was normal, when it was minimised straight from
// the normal state with that news not yet confirmed (the news of a move came together with the
// news of minimising): no window manager moves a window to minimise it, so that is its normal
// rectangle. Otherwise nullptr.
const RECT* ReportedBeforeMinimising(HWND window, GdkWindowState state);
// Maximises the window; one the window manager has not shown yet first shows normal.
void Maximize(HWND window);
// Applies a show command; a minimised window restores to maximised when asked.
void ApplyShowCommand(HWND window, UINT showCommand, bool restoreToMaximized);

} // namespace placementtracking
