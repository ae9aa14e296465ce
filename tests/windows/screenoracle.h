// What the platform itself says of the screen and the windows on it (where a window lies, the
// pixels shown), for tests of what the layer shows.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>
#include <vector>

struct HWND__;

namespace screenoracle {

// The client area of the window, on the screen.
platform::Rect ClientOnScreen(HWND__* window);
// The screen's pixels in `area` row by row, as 0x00RRGGBB, once every window has painted.
std::vector<std::uint32_t> ScreenPixels(const platform::Rect& area);

} // namespace screenoracle
