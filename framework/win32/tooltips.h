// The tooltips the layer makes for a top-level window. Win32 sources only: it includes
// <windows.h>.
#pragma once

#include <windows.h>

// Drops the window's record of its tooltip control, as the window goes: the control, which the
// window owns, goes with it.
void ForgetToolTipOf(HWND topLevel);
