// What the desktop says about its display.
#pragma once

#include "framework/base/wintypes.h"
#include "framework/windowing/window.h"

// The dots per inch at which the layer's pixel sizes are meant: a picture's pixels, a font's
// height, a dialog unit's size. A window of another DPI scales them by its own.
inline constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;

// The display's resolution in pixels per logical inch, both ways; 96 when no display is open
// or it does not say.
int GetDisplayPixelsPerInch();

// The dots per inch of the window's monitor, by which it scales the layer's sizes. On a desktop
// whose toolkit scales the whole window itself (GTK at a scale of 2), USER_DEFAULT_SCREEN_DPI;
// so too for no window.
UINT GetDpiForWindow(HWND window);
