#include "time/calendar.h"

#include <array>

namespace hightime {
namespace {

// Absolute day numbers count from 0000-01-01 (day 0; year 0 is a leap year).
constexpr std::int64_t absoluteDayOf1601 = 584'754;
constexpr std::uint32_t daysPer400Years = 146'097;
// Day 60 of year 0, a leap year, is 1 March.
constexpr std::uint32_t absoluteDayOfMarch0 = 60;

constexpr std::int64_t FloorDiv(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

// Fills every field from an absolute day number (>= 0), the second of that day and the ticks
// within that second.
//
// Branch-free, as dates are unpredictable: the year is counted from 1 March, which puts the
// leap day at its end, so that centuries, years, months and days fall out of multiplications
// and shifts (the Euclidean affine forms of Neri and Schneider's calendar algorithms).
HighTimeParts BreakDownDay(std::uint32_t day, std::uint32_t secondOfDay, std::uint32_t subSecond) {
    HighTimeParts parts{};
    // Day 0 (0000-01-01) was a Saturday; 1 = Sunday ... 7 = Saturday.
    parts.dayOfWeek = static_cast<std::int32_t>((day + 6) % 7 + 1);

    // Days since 0000-03-01, one era earlier so that January and February of year 0 count too.
    const std::uint32_t sinceMarch = day + daysPer400Years - absoluteDayOfMarch0;
    // Centuries: 4 centuries are 146,097 days, so a century is 146,097 / 4 days.
    const std::uint32_t quarterDays = 4 * sinceMarch + 3;
    const std::uint32_t century = quarterDays / daysPer400Years;          // 4 and up
    const std::uint32_t dayOfCentury = quarterDays % daysPer400Years / 4; // 0..36,524
    // Years within the century, 1,461 / 4 days each: 2,939,745 / 2^32 is 4 / 1,461, closely
    // enough that the high half is the year and the low half the day.
    const std::uint64_t yearAndDay = 2'939'745ULL * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(yearAndDay >> 32); // 0..99
    const auto dayOfMarchYear =
        static_cast<std::uint32_t>(yearAndDay & 0xFFFFFFFF) / 2'939'745 / 4; // 0..365
    // Months from March: 153 days every 5 months, 2,141 / 2^16 is 5 / 153, closely enough that
    // the high half is the month (3 = March) and the low half the day.
    const std::uint32_t monthAndDay = 2'141 * dayOfMarchYear + 197'913;
    const std::uint32_t month = monthAndDay >> 16;                             // 3..14
    parts.day = static_cast<std::int32_t>((monthAndDay & 0xFFFF) / 2'141 + 1); // 1..31
    const bool januaryOrFebruary = dayOfMarchYear >= 306;
    parts.month = static_cast<std::int32_t>(januaryOrFebruary ? month - 12 : month);
    parts.year = static_cast<std::int32_t>(100 * century + yearOfCentury) - 400 +
                 (januaryOrFebruary ? 1 : 0);
    // March to December follow January, February and, in a leap year, 29 February. The year of
    // the century and the century tell whether the March year's own year is leap.
    const bool leapYear = yearOfCentury != 0 ? yearOfCentury % 4 == 0 : century % 4 == 0;
    parts.dayOfYear = static_cast<std::int32_t>(januaryOrFebruary ? dayOfMarchYear - 305
                                                                  : dayOfMarchYear + 60 + leapYear);

    parts.second = static_cast<std::int32_t>(secondOfDay % 60);
    parts.minute = static_cast<std::int32_t>(secondOfDay / 60 % 60);
    parts.hour = static_cast<std::int32_t>(secondOfDay / 3600);
    parts.nanosecond = static_cast<std::int32_t>(subSecond % 10 * 100);
    parts.microsecond = static_cast<std::int32_t>(subSecond / 10 % 1000);
    parts.millisecond = static_cast<std::int32_t>(subSecond / 10'000);
    return parts;
}

} // namespace

HighTimeParts BreakDownMagnitude(std::int64_t ticks) {
    // The magnitude as unsigned, so that the most negative count has one too.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    // At most 10,675,200 days after 1601: well inside 32 bits.
    const std::uint64_t days = magnitude / ticksPerDay;
    const auto withinDay = static_cast<std::uint64_t>(magnitude - days * ticksPerDay);
    return BreakDownDay(static_cast<std::uint32_t>(days + absoluteDayOf1601),
                        static_cast<std::uint32_t>(withinDay / ticksPerSecond),
                        static_cast<std::uint32_t>(withinDay % ticksPerSecond));
}

HighTimeParts BreakDownMoment(std::int64_t ticks) {
    if (ticks >= 0) {
        return BreakDownMagnitude(ticks);
    }
    // Before 1601: the day is the floor of the count, the time of day what lies above it.
    const std::int64_t dayOffset = FloorDiv(ticks, ticksPerDay); // -10,675,200..-1
    // From the remainder, not from dayOffset * ticksPerDay, which overflows on the earliest day.
    std::int64_t withinDay = ticks % ticksPerDay;
    if (withinDay < 0) {
        withinDay += ticksPerDay;
    }
    std::int64_t day = dayOffset + absoluteDayOf1601;
    // Days before year 0 are moved forward by whole 400-year eras, which repeat the calendar
    // (weekdays included, 146,097 being a multiple of 7), and the years moved back afterwards.
    std::int64_t eras = 0;
    if (day < 0) {
        constexpr auto eraLength = static_cast<std::int64_t>(daysPer400Years);
        eras = (eraLength - 1 - day) / eraLength;
        day += eras * eraLength;
    }
    HighTimeParts parts = BreakDownDay(static_cast<std::uint32_t>(day),
                                       static_cast<std::uint32_t>(withinDay / ticksPerSecond),
                                       static_cast<std::uint32_t>(withinDay % ticksPerSecond));
    parts.year -= static_cast<std::int32_t>(eras * 400);
    return parts;
}

} // namespace hightime
