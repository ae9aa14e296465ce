/*
 * Keeps only the last press, so each press is judged against it alone; a press that completes a
 * double click leaves nothing pending.
 */
#include "framework/windowing/doubleclick.h"

#include <cstdlib>

bool DoubleClickRule::Press(const DoubleClickSettings& settings, std::uint64_t window,
                            std::uint32_t time, POINT point) {
    // The unsigned difference holds across a wrap of the clock.
    const bool completes = m_firstPending && window == m_window &&
                           time - m_time < settings.timeMs &&
                           std::abs(point.x - m_point.x) <= settings.distance &&
                           std::abs(point.y - m_point.y) <= settings.distance;
    // With timeMs 500, presses at 1000 and 1300 complete; a third at 1400 only becomes pending
    // again.
    m_firstPending = !completes;
    m_window = window;
    m_time = time;
    m_point = point;
    return completes;
}
