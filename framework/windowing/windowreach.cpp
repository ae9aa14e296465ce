#include "framework/windowing/windowreach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Coordinates are worked in 64 bits: a 32-bit edge plus a 32-bit size cannot overflow there.
struct Span {
    std::int64_t first;
    std::int64_t size;
    std::int64_t end() const { return first + size; }
};

std::int64_t Extent(LONG first, LONG last) {
    // The difference modulo 2^32, as a signed 32-bit number (C++20 defines the conversion).
    const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(last) -
                                                      static_cast<std::uint32_t>(first));
    return std::max<std::int64_t>(0, difference);
}

// How far `span` lies from `area` along one axis; 0 when they touch or overlap.
std::int64_t Gap(const Span& span, const Span& area) {
    return std::max<std::int64_t>({0, area.first - span.end(), span.first - area.end()});
}

// The start that puts `span` just inside `area`: unchanged when it already lies inside, at the
// area's start when it is larger.
std::int64_t Inside(const Span& span, const Span& area) {
    return std::clamp(span.first, area.first, std::max(area.first, area.end() - span.size));
}

Span Across(const RECT& rect) {
    return Span{rect.left, Extent(rect.left, rect.right)};
}
Span Down(const RECT& rect) {
    return Span{rect.top, Extent(rect.top, rect.bottom)};
}

LONG Saturated(std::int64_t value) {
    return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

} // namespace

SIZE SizeOfRect(const RECT& rect) {
    return SIZE{static_cast<LONG>(Across(rect).size), static_cast<LONG>(Down(rect).size)};
}

bool CanBeReached(const RECT& rect, const RECT& area) {
    const Span across = Across(rect);
    const Span areaAcross = Across(area);
    const Span areaDown = Down(area);
    return across.first < areaAcross.end() && across.end() > areaAcross.first &&
           rect.top >= areaDown.first && rect.top < areaDown.end();
}

RECT KeepReachable(const RECT& rect, std::span<const RECT> workAreas) {
    if (workAreas.empty() || std::ranges::any_of(workAreas, [&](const RECT& area) {
            return CanBeReached(rect, area);
        })) {
        return rect;
    }
    const Span across = Across(rect);
    const Span down = Down(rect);
    // The nearest by straight-line distance; a gap may reach 2^33, too far to square in 64 bits.
    const auto distance = [&](const RECT& area) {
        return std::hypot(static_cast<double>(Gap(across, Across(area))),
                          static_cast<double>(Gap(down, Down(area))));
    };
    const RECT& nearest = *std::ranges::min_element(workAreas, {}, distance);
    const std::int64_t left = Inside(across, Across(nearest));
    const std::int64_t top = Inside(down, Down(nearest));
    return RECT{Saturated(left), Saturated(top), Saturated(left + across.size),
                Saturated(top + down.size)};
}
