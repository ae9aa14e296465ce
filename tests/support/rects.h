// Rectangles in the tests' checks and messages.
#pragma once

#include "framework/base/wintypes.h"

#include <string>

namespace rects {

inline bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Describe(const RECT& rect) {
    // Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) inside the standard
    // library about "(" + std::to_string(...), which inserts at the front of a temporary.
    std::string text = "(";
    text += std::to_string(rect.left) + ", ";
    text += std::to_string(rect.top) + ")-(";
    text += std::to_string(rect.right) + ", ";
    text += std::to_string(rect.bottom) + ")";
    return text;
}

// The same size with its top-left corner at (x, y).
inline RECT At(const RECT& rect, LONG x, LONG y) {
    return RECT{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
}

} // namespace rects
