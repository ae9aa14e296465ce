// The fonts set on windows (SetWindowFont), kept by the core: a backend knows a window's font
// only as its description. Private to the core.
#pragma once

#include "framework/windowing/window.h"

// The window is gone: its font is forgotten, so that a later window with the same handle does
// not inherit it.
void ForgetWindowFont(HWND window);
