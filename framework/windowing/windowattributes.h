// Attributes of a window of the layer beyond those of CWnd: its style word, its font and its
// place in its parent.
#pragma once

#include "framework/graphics/font.h"
#include "framework/windowing/window.h"

inline constexpr int GWL_STYLE = -16;

// The style word; 0 for another index or a window that is not one.
LONG_PTR GetWindowLong(HWND window, int index);
// Replaces the style word and returns the one before; 0, changing nothing, as above.
LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);

// The font the window draws its text with; a window that was given none answers the default
// font of controls (GetDefaultGuiFont), so the answer is never nullptr for a live window.
HFONT GetWindowFont(HWND window);
// The font stays the caller's and must outlive its use by the window; nullptr goes back to the
// default font.
void SetWindowFont(HWND window, HFONT font, BOOL redraw);

// The window's parent, or nullptr for a top-level window.
HWND GetParent(HWND window);
// The window's rectangle in its parent's client area (on the screen for a top-level window),
// also before the window first shows.
BOOL GetWindowRectInParent(HWND window, RECT* rect);
// Asks for a repaint of `rect` (client coordinates; nullptr: the whole client area), its
// background erased first when `erase`. The GUI thread only; CWnd::InvalidateRect from any.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
