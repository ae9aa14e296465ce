// Rectangles in the tests' checks and messages.
#pragma once

#include "framework/wintypes.h"

#include <string>

namespace rects {

inline bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

// The same size with its top-left corner at (x, y).
inline RECT At(const RECT& rect, LONG x, LONG y) {
    return RECT{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

} // namespace rects
