// The platform's fonts for the layer's font descriptions. Win32 sources only: it includes
// <windows.h>.
#pragma once

#include "framework/base/platformtypes.h"

#include <windows.h>

// The font for `description` (nullptr: the default font of controls), made once per description
// and kept for the life of the process: a window may draw with it at any time after it was set,
// and the descriptions a program uses are few.
HFONT FontFor(const platform::LogFont* description);
