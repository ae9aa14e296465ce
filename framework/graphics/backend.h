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

// ---- Pixels put from another thread (offthreadput.h) --------------------------------------------

// A connection to the display of the backend's own, that one thread at a time puts pixels over.
struct PutConnection;

// Inside the window's paint event, after it painted: the drawable that another thread may put the
// window's pixels to without a paint event, at one pixel of the layer to one of the screen. Not 0
// only where the window paints straight into a drawable of its own, unbuffered and unscaled, and
// this paint covered all of it; 0 where the platform has no such thing.
std::uint64_t PutTargetOfPaintedWindow(HWND__* window);
// Inside the window's paint event: returns once the display has carried out all this paint drew,
// so that none of it can land after a later put over another connection.
void FinishPaintOnDisplay(HWND__* window);
// A connection of its own to the window's display; nullptr when none can be made.
PutConnection* OpenPutConnection(HWND__* window);
// From any thread: puts the block of 0x00RRGGBB pixels (rows `stride` bytes apart) at (x, y) in
// `target` and sends it at once; it never waits for the display. False once the connection has
// failed or the display refused anything sent over it (the target destroyed by another program),
// or when a row of the block is wider than a request of the connection carries: nothing more
// should be put over it then.
bool PutOverConnection(PutConnection* connection, std::uint64_t target, int x, int y, int width,
                       int height, const std::uint32_t* pixels, int stride);
void ClosePutConnection(PutConnection* connection);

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
