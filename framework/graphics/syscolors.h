// The desktop's colours for standard elements.
#pragma once

#include "framework/base/wintypes.h"

inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_BTNFACE = 15;

// The colour now in use by the desktop's theme; without a display, the platform's classic value.
// 0 for an unknown index.
COLORREF GetSysColor(int index);
