// Where a window can be reached: the arithmetic that keeps a restored window on the screen, for
// any 32-bit rectangle a settings file may hold. Platform-free, so it is tested without a desktop.
#pragma once

#include "framework/base/wintypes.h"

#include <span>

// The width and height of `rect` as a 32-bit platform computes them (right - left and
// bottom - top, modulo 2^32), never below 0. A rectangle whose right edge went past the largest
// coordinate has its own size, not a negative one.
SIZE SizeOfRect(const RECT& rect);

// Whether a person can reach the window in `rect` on the work area `area`: its top edge, where
// the title bar is, lies on the area, and it shares at least one column with it.
bool CanBeReached(const RECT& rect, const RECT& area);

// `rect` itself when it can be reached on one of `workAreas`; otherwise a rectangle of its size
// (SizeOfRect) just inside the nearest work area, or at its top-left corner when it is larger.
// Without work areas, `rect` itself.
RECT KeepReachable(const RECT& rect, std::span<const RECT> workAreas);
