// What the platform itself says of a window's pending repaints, and the pointer moved through
// the platform's own call, for tests of the layer's painting; the layer is not asked.
#pragma once

struct HWND__;

namespace paintoracle {

// Whether the window has anything left to repaint.
bool HasPendingPaint(HWND__* window);
// Drops what the window had to repaint, as a paint would.
void ForgetPendingPaint(HWND__* window);
// The pending repaint's rectangle in the window's client area; empty when none.
struct Area {
    long left, top, right, bottom;
};
Area PendingPaint(HWND__* window);
void MovePointer(int x, int y);

} // namespace paintoracle
