// Reaching the tick count of the time types through their public interface only, so that the
// tests check what a caller can see rather than the members.
#pragma once

#include "time/hightime.h"

#include <cstdint>

namespace tickcount {

inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t ticksPerDay = 86'400 * ticksPerSecond;

// The count of a span, whatever its status.
inline std::int64_t TicksOf(const CHighTimeSpan& span) {
    return span.GetTotalMicroseconds() * 10 + span.GetNanoseconds() / 100;
}

// The count of a moment, whatever its status: the status is lifted to valid on a copy so that
// the subtraction from the origin passes the count through.
inline std::int64_t TicksOf(CHighTime time) {
    time.SetStatus(HighTimeStatus::valid);
    return TicksOf(time - CHighTime());
}

// A valid span of exactly `ticks`; every component has the sign of the count and stays far
// inside 32 bits.
inline CHighTimeSpan SpanOfTicks(std::int64_t ticks) {
    const std::int64_t withinDay = ticks % ticksPerDay;
    const std::int64_t withinSecond = withinDay % ticksPerSecond;
    CHighTimeSpan span;
    span.SetSpan(static_cast<std::int32_t>(ticks / ticksPerDay), 0, 0,
                 static_cast<std::int32_t>(withinDay / ticksPerSecond), 0,
                 static_cast<std::int32_t>(withinSecond / 10),
                 static_cast<std::int32_t>(withinSecond % 10 * 100));
    return span;
}

// The valid moment `ticks` after 1601-01-01 00:00:00.
inline CHighTime MomentAt(std::int64_t ticks) {
    return CHighTime() + SpanOfTicks(ticks);
}

} // namespace tickcount
