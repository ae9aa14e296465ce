// Mouse cursors and the pointer's position.
#pragma once

#include "framework/windowing/window.h"

// Hit-test code and message that a window's OnSetCursor is told when the pointer enters it.
inline constexpr UINT HTCLIENT = 1;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;

// A new cursor made from the desktop theme's cursor `name` (such as "pointer", the hand over
// links), owned by the caller (DestroyCursor); nullptr without a display or such a cursor.
HCURSOR AfxLoadThemeCursor(LPCTSTR name);
// Destroys a cursor made by AfxLoadThemeCursor; FALSE, doing nothing, for any other handle,
// for one already destroyed and for nullptr.
BOOL DestroyCursor(HCURSOR cursor);
// Inside OnSetCursor: shows `cursor` over the window the pointer entered (nullptr: the window's
// default). Returns the cursor set before by this call, which stays the caller's.
HCURSOR SetCursor(HCURSOR cursor);
// The pointer's position on the screen; FALSE without a display.
BOOL GetCursorPos(POINT* point);
