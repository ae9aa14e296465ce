// Child controls that paint every pixel they own paint straight into an X window of their own.
//
// The toolkit otherwise paints a child into a buffer it makes for every paint of the top-level
// window (a pixmap, filled with the window's background, the child painted over it, composited
// to the window and freed): an animation repaints its control every frame, and that buffer was
// most of what the display server spent on it. A child whose last paint covered it whole with
// opaque pixels, as a picture control's block copy does, gets a native X window and paints into
// it unbuffered from then on, at once when it is invalidated. Should a later paint leave part of it
// unpainted (no picture, a smaller view), it goes back to buffered painting, over the parent's
// background, until a paint covers it whole again: nothing is ever left showing what was there
// before.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace directpaint {

// The toolkit's paint cycle passes by a native child that paints unbuffered, so such a child is
// painted here at once, within `area` (the whole of it when null). False, with nothing done, for
// any other window: the toolkit paints it when its cycle comes.
bool PaintNow(HWND window, const RECT* area);
// Before a child's paint: prepares the context (the parent's background under a buffered paint
// of a native child) and forgets what the last paint covered.
void BeginPaint(HWND window);
// From the painting context: the paint covered the whole client area with opaque pixels.
void CoveredWhole(HWND window);
// After the paint: changes the way the next ones go, as this one's coverage says.
void EndPaint(HWND window);

} // namespace directpaint
