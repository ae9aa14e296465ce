// What the platform itself says of the screen and the windows on it (the DPI, a process's DPI
// awareness, where a window lies, its font, the pixels shown), for tests of what the layer
// shows; and the DPI change sent to a window as the system sends it.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>
#include <vector>

struct HWND__;

namespace screenoracle {

// The dots per inch the prefix gives the screen.
int SystemDpi();
// Whether this thread's windows are aware of each monitor's DPI (either version); false where
// the system cannot say.
bool IsPerMonitorAware();
// The client area of the window, on the screen.
platform::Rect ClientOnScreen(HWND__* window);
// `units`, dialog units of the dialog, in pixels as the platform's dialog manager lays them out.
platform::Rect DialogUnitsInPixels(HWND__* dialog, const platform::Rect& units);
// The outer rectangle of the window on the screen.
platform::Rect WindowOnScreen(HWND__* window);
// The character height (lfHeight) of the font the window draws its text with.
int FontHeight(HWND__* window);
// Tells the window, as the system does, that it now lies on a monitor of `dpi`, suggesting it
// take `suggested` on the screen.
void SendDpiChanged(HWND__* window, int dpi, const platform::Rect& suggested);
// The screen's pixels in `area` row by row, as 0x00RRGGBB, once every window has painted.
std::vector<std::uint32_t> ScreenPixels(const platform::Rect& area);

} // namespace screenoracle
