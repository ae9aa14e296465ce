// A level-meter child window: a bar that fills in proportion to a level between 0 and 1.
#pragma once

#include "framework/windowing/window.h"

// A new child window of `parent` at `rect` (in the parent's client area) with control id `id`;
// WS_VISIBLE in `style` shows it. nullptr for a parent that is not a live top-level window.
HWND CreateLevelBarWindow(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id);
// Sets the level shown, clamped to 0..1; FALSE for a window that is no level bar.
BOOL SetLevelBarValue(HWND window, double level);
// The level shown; -1 for a window that is no level bar.
double GetLevelBarValue(HWND window);
