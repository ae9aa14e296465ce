// CStatic: a static control of a dialog template (text, frame or picture area).
#pragma once

#include "framework/windowing/window.h"

// Styles of static controls; SS_CENTERIMAGE and the frames are with the templates.
inline constexpr DWORD SS_LEFT = 0x00000000;
inline constexpr DWORD SS_CENTER = 0x00000001;
inline constexpr DWORD SS_RIGHT = 0x00000002;
inline constexpr DWORD SS_NOTIFY = 0x00000100;

// Notifications of static controls.
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};
