// The records that pass between the layer's core and its backends (see each subsystem's
// backend.h). They carry names of their own: a backend source includes its platform's headers
// beside a contract, and the Windows headers give RECT, POINT and SIZE other definitions. The
// layer's own RECT, POINT and SIZE (wintypes.h) are these same records.
#pragma once

#include <cstdint>

namespace platform {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Size {
    std::int32_t cx;
    std::int32_t cy;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

} // namespace platform
