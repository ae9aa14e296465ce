// The calendar arithmetic of the time types: calendar parts to a tick count and back.
#pragma once

#include "time/hightime.h"

#include <array>
#include <cstdint>
#include <optional>

namespace hightime {

inline constexpr std::int64_t ticksPerMicrosecond = 10;
inline constexpr std::int64_t ticksPerMillisecond = 10'000;
inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t secondsPerDay = 86'400;
inline constexpr std::int64_t ticksPerDay = secondsPerDay * ticksPerSecond;

inline constexpr std::int32_t earliestYear = -29'000;
inline constexpr std::int32_t latestYear = 29'000;

namespace composition {

// A whole number of 400-year cycles that makes every accepted year positive, even the year
// before the earliest, which holds its January and February when years begin in March.
inline constexpr std::int32_t shiftYears = 30'400;

// Days from 1 March to the first of each month (January first) in a year that begins with March:
// January and February come last, after the leap day's place at the end of February.
inline constexpr std::array<std::uint32_t, 12> daysFromMarch{306, 337, 0,   31,  61,  92,
                                                             122, 153, 184, 214, 245, 275};

// The day number of the first of the month, counted from 1 March of the year -shiftYears, so
// that it is positive for every accepted year: the year -29,000..29,000, the month 1..12.
constexpr std::uint32_t ShiftedDayOfFirst(std::int32_t year, std::int32_t month) {
    // Years begin on 1 March, which puts the leap day at a year's end: January and February
    // belong to the year before.
    const auto marchYear =
        static_cast<std::uint32_t>(year + shiftYears) - (month <= 2 ? 1 : 0); // 1,399..59,400
    const std::uint32_t century = marchYear / 100;                            // 13..594
    // 365 days a year and a leap day every fourth year, except in three centuries out of four.
    const std::uint32_t daysBeforeYear =
        1461 * marchYear / 4 - century + century / 4; // 510,983..21,695,858
    return daysBeforeYear + daysFromMarch[static_cast<std::size_t>(month - 1)];
}

inline constexpr std::uint32_t shiftedDayOf1601 = ShiftedDayOfFirst(1601, 1);
static_assert(ShiftedDayOfFirst(1970, 1) - shiftedDayOf1601 == 134'774,
              "1970-01-01 is 134,774 days after 1601-01-01");
static_assert(ShiftedDayOfFirst(2000, 3) - ShiftedDayOfFirst(2000, 2) == 29 &&
                  ShiftedDayOfFirst(1900, 3) - ShiftedDayOfFirst(1900, 2) == 28,
              "2000 is a leap year, 1900 is not");

} // namespace composition

// The count of the first nine fields of `parts`, or nothing when the year lies outside
// -29,000..29,000, the month outside 1..12, a time field is negative, or the moment does not fit
// the 64-bit count. Time fields beyond their range carry into the next larger field.
//
// Inline: a composition takes a few dozen instructions, and a call that passes the parts through
// memory would add half as many again.
inline std::optional<std::int64_t> ComposeTicks(const HighTimeParts& parts) {
    using namespace composition;
    // The accepted range, each test an unsigned comparison: a year below the earliest and a
    // negative month wrap to large numbers, and a negative time field sets the sign bit of them
    // all.
    if (static_cast<std::uint32_t>(parts.year - earliestYear) >
            static_cast<std::uint32_t>(latestYear - earliestYear) ||
        static_cast<std::uint32_t>(parts.month) - 1 >= 12 ||
        (parts.hour | parts.minute | parts.second | parts.millisecond | parts.microsecond |
         parts.nanosecond) < 0) {
        return std::nullopt;
    }

    // Days from 1601-01-01 to the given day; a day beyond the month's counts on into the next
    // months (a day of 0 or below, back). -2^31 - 11,187,000 .. 2^31 + 10,007,000.
    const std::int64_t days =
        std::int64_t{ShiftedDayOfFirst(parts.year, parts.month)} - shiftedDayOf1601 + parts.day - 1;

    // Time fields beyond their range carry into the next field: the count is the exact sum of
    // all fields, the nanoseconds rounded to whole ticks (halves up). The microseconds of the
    // other time fields fit 64 bits (at most about 7.9e18), each product apart so that they are
    // computed side by side; the count is summed in 128 bits, so that a count beyond the 64-bit
    // range is refused, not wrapped.
    const std::uint64_t microseconds = static_cast<std::uint64_t>(parts.hour) * 3'600'000'000 +
                                       static_cast<std::uint64_t>(parts.minute) * 60'000'000 +
                                       static_cast<std::uint64_t>(parts.second) * 1'000'000 +
                                       static_cast<std::uint64_t>(parts.millisecond) * 1'000 +
                                       static_cast<std::uint64_t>(parts.microsecond);
    const __int128 count = __int128{days} * ticksPerDay +
                           __int128{microseconds} * ticksPerMicrosecond +
                           (static_cast<std::uint32_t>(parts.nanosecond) + 50) / 100;
    if (count != static_cast<std::int64_t>(count)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(count);
}

// All eleven fields of the moment `ticks` after 1601-01-01 00:00:00; negative counts give the
// moments before it.
HighTimeParts BreakDownMoment(std::int64_t ticks);

// All eleven fields of the moment as far after 1601-01-01 00:00:00 as `ticks` is from zero, in
// either direction: how a span is shown as calendar fields.
HighTimeParts BreakDownMagnitude(std::int64_t ticks);

} // namespace hightime
