// The platform's fonts for the layer's font descriptions. Win32 sources only: it includes
// <windows.h>.
#pragma once

#include "framework/base/platformtypes.h"

#include <windows.h>

// The font for `description` (nullptr: the default font of controls) on a window of `dpi` dots
// per inch: the description's sizes are those of 96 and scale with the DPI. Made once per
// description and DPI and kept for the life of the process: a window may draw with it at any
// time after it was set, and the descriptions a program uses are few.
HFONT FontFor(const platform::LogFont* description, UINT dpi);
// The font of the same description on a window of `dpi`: `font` itself when it is no font
// FontFor made.
HFONT FontAtDpi(HFONT font, UINT dpi);
