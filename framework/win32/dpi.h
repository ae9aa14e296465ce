// The programs scale themselves by each window's DPI, instead of leaving the system to stretch
// their windows as blurred bitmaps. Win32 sources only: it includes <windows.h>.
#pragma once

#include "framework/win32/dialoglayout.h"

#include <windows.h>

// Declares the process aware of each monitor's DPI (per-monitor v2), where the system knows of
// it; harmless when the program's manifest said so already.
void DeclarePerMonitorDpiAwareness();
// The window's dots per inch: its monitor's, or the system's where the system has no other.
UINT DpiOf(HWND window);
// WM_DPICHANGED: the window takes the rectangle the system suggests for its new DPI (`lParam`),
// its controls the layer's fonts at that DPI (`wParam`), and it repaints whole.
void FollowDpiChange(HWND window, WPARAM wParam, LPARAM lParam);
// A new dialog's window: its client area and controls where `dialog` puts them in its font's
// layout at 96 dpi scaled by the window's DPI, the window staying where it is. The dialog
// manager would lay it out in the font it made at the system's DPI, whose characters do not
// grow in proportion.
void LayOutAtItsDpi(HWND window, const DialogTemplate& dialog);
