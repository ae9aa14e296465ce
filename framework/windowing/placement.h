// Window placement: a top-level window's normal rectangle, show state and placement flags, read
// and applied in one coordinate system (the screen, outer window edges).
#pragma once

#include "framework/windowing/window.h"

inline constexpr UINT WPF_SETMINPOSITION = 1;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 2;

using WINDOWPLACEMENT = platform::WindowPlacement;

// Reports SW_SHOWNORMAL, SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED (with WPF_RESTORETOMAXIMIZED
// when a minimised window was maximised before) and the rectangle of the normal state.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Moves the normal rectangle into place and applies the show command. A rectangle whose title
// bar would be out of reach (off every monitor's work area) is moved just inside the nearest
// one, whatever its coordinates. A window to be maximised that has not been shown yet shows
// normal first, so that it returns there. The minimised position has no meaning on this desktop
// and is ignored.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
