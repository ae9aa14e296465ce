// What the platform itself says of a window's place and the monitors' work areas, for tests of
// the layer's placement; the layer's own answers are not asked.
#pragma once

#include "framework/base/platformtypes.h"

#include <vector>

struct HWND__;

namespace workareaoracle {

std::vector<platform::Rect> WorkAreas();
// The window's outer rectangle on the screen.
platform::Rect WindowRect(HWND__* window);

} // namespace workareaoracle
