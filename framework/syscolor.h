// The desktop's standard colours by index.
#pragma once

#include "framework/wintypes.h"

inline constexpr int COLOR_BTNFACE = 15;

// The colour of the element, or black for an unknown index.
COLORREF GetSysColor(int index);
