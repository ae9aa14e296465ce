// What a backend supplies to drawing (paintdc.h, dc.h), the desktop's colours and sizes
// (syscolors.h, systemmetrics.h, display.h) and cursors (cursor.h). The picture loader has a
// contract of its own (picturebackend.h). The core checks its arguments first: windows are live
// windows of the layer.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>
#include <string>

struct HWND__;
struct HICON__;
struct HBRUSH__;

namespace platform {

// ---- Painting, inside the window's paint event --------------------------------------------------

// Whether `window` is painting now (handling its paint event), ready for what follows; false at
// any other time, when nothing may be drawn.
bool BeginPaint(HWND__* window);
// The block of 0x00RRGGBB pixels (rows `stride` bytes apart), already clipped by the core to the
// client area, at (x, y).
void PaintPixels(HWND__* window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int stride);
void FillRect(HWND__* window, const Rect& rect, std::uint32_t colorRef);
// The window's background over its whole client area.
void EraseBackground(HWND__* window);
void DrawIcon(HWND__* window, int x, int y, HICON__* icon);

// ---- Text --------------------------------------------------------------------------------------

// One line of `text` in `font` (nullptr: the default font of controls) as `window` (nullptr: the
// screen) draws it, in pixels; (0, 0) without a display.
Size MeasureText(HWND__* window, const LogFont* font, const std::string& text);
// The brush that paints nothing, so that a control's parent shows through.
HBRUSH__* HollowBrush();

// ---- The desktop -------------------------------------------------------------------------------

// COLOR_WINDOWTEXT, COLOR_HIGHLIGHT or COLOR_BTNFACE now in use.
std::uint32_t SystemColor(int index);
// SM_CXBORDER, SM_CYBORDER, SM_CXICON or SM_CYICON.
int SystemMetric(int index);
// The display's pixels per logical inch; 96 when no display is open or it does not say.
int DisplayPixelsPerInch();
// The dots per inch by which the window scales the layer's pixel sizes itself: 96 where the
// toolkit scales the whole window; 0 when it cannot say.
unsigned WindowDpi(HWND__* window);

// ---- Cursors -----------------------------------------------------------------------------------

// A new cursor of the desktop theme's `name`, or nullptr.
HICON__* LoadThemeCursor(const std::string& name);
void DestroyCursor(HICON__* cursor);
// Shows `cursor` (nullptr: the window's default) over the window whose SetCursor event is being
// handled.
void ShowCursor(HICON__* cursor);
bool CursorPosition(Point& point);

} // namespace platform
