// Which press of a mouse button completes a double click, by the platform's rule: the second
// press on the same window within the double-click time and distance of the first. A third
// press starts over as a single click, so a triple click is a double click and a click.
#pragma once

#include "framework/base/wintypes.h"

#include <cstdint>

// The desktop's settings, read at each press: the user may change them at any time.
struct DoubleClickSettings {
    // The second press comes less than this many milliseconds after the first,
    std::uint32_t timeMs;
    // and at most this many pixels away from it on each axis.
    int distance;
};

class DoubleClickRule {
public:
    // A press on `window` at `time` (ms, on a clock that may wrap) and `point` (on the screen);
    // true when it completes a double click.
    bool Press(const DoubleClickSettings& settings, std::uint64_t window, std::uint32_t time,
               POINT point);

private:
    // The press that a next one may complete into a double click, if any.
    bool m_firstPending = false;
    std::uint64_t m_window = 0;
    std::uint32_t m_time = 0;
    POINT m_point{};
};
