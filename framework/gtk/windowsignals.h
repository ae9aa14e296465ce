// The toolkit's signals of the layer's windows, reported to the core as the window's events
// (windowevents.h), and the end of a window's life in the toolkit.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace windowsignals {

// Connects painting and destruction (and, for a top-level window, closing, keys, context menus
// and placement tracking).
void Connect(HWND window);
// For a static control, before it first shows: clicks, which a control with SS_NOTIFY reports
// about itself (STN_CLICKED), and the cursor shown when the pointer enters.
void ConnectControl(HWND control);

// A paint, by the window's object or else by default, with the window's paint context set.
void Paint(HWND window);
// A system command, to the window's object or else carried out by default.
void SysCommand(HWND window, UINT command);
// Reports the window and its children destroying (the parent first) and gone, stops their
// timers, forgets them and destroys the widgets.
void DestroyTree(HWND window);
// All of DestroyTree but destroying the widgets: for widgets the toolkit is destroying.
void Retire(HWND window);

} // namespace windowsignals
