// The calendar arithmetic of the time types: calendar parts to a tick count and back.
#pragma once

#include "time/hightime.h"

#include <cstdint>
#include <optional>

namespace hightime {

inline constexpr std::int64_t ticksPerMicrosecond = 10;
inline constexpr std::int64_t ticksPerMillisecond = 10'000;
inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t secondsPerDay = 86'400;
inline constexpr std::int64_t ticksPerDay = secondsPerDay * ticksPerSecond;

// The count of the first nine fields of `parts`, or nothing when the year lies outside
// -29,000..29,000, the month outside 1..12, a time field is negative, or the moment does not fit
// the 64-bit count. Time fields beyond their range carry into the next larger field.
std::optional<std::int64_t> ComposeTicks(const HighTimeParts& parts);

// All eleven fields of the moment `ticks` after 1601-01-01 00:00:00; negative counts give the
// moments before it.
HighTimeParts BreakDownMoment(std::int64_t ticks);

// All eleven fields of the moment as far after 1601-01-01 00:00:00 as `ticks` is from zero, in
// either direction: how a span is shown as calendar fields.
HighTimeParts BreakDownMagnitude(std::int64_t ticks);

} // namespace hightime
