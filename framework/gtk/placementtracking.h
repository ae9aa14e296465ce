// How a top-level window sits on the screen: its outer rectangle, its normal rectangle as the
// window manager reports it, and its show state.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace placementtracking {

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
// The rectangle itself when its title bar can be reached on a monitor's work area; otherwise the
// same size moved just inside the nearest one.
RECT KeepReachable(const RECT& rect);
// Maximises the window; one the window manager has not shown yet first shows normal.
void Maximize(HWND window);
// Applies a show command; a minimised window restores to maximised when asked.
void ApplyShowCommand(HWND window, UINT showCommand, bool restoreToMaximized);

} // namespace placementtracking
