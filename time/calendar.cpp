#include "time/calendar.h"

#include <array>
#include <limits>

namespace hightime {
namespace {

// Days of a common year before each month; the last entry is the length of the year.
constexpr std::array<std::int32_t, 13> daysBeforeMonth{0,   31,  59,  90,  120, 151, 181,
                                                       212, 243, 273, 304, 334, 365};

// Absolute day numbers count from 0000-01-01 (day 0; year 0 is a leap year).
constexpr std::int64_t absoluteDayOf1601 = 584'754;
constexpr std::int32_t daysPer400Years = 146'097;
constexpr std::int32_t daysPer100Years = 36'524; // a century whose first year is not leap
constexpr std::int32_t daysPer4Years = 1'461;
constexpr std::int32_t daysPerYear = 365;

constexpr std::int32_t earliestYear = -29'000;
constexpr std::int32_t latestYear = 29'000;

constexpr std::int64_t FloorDiv(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

bool IsLeapYear(std::int32_t year) {
    return (year & 3) == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Fills every field from an absolute day number (>= 0), the second of that day and the ticks
// within that second.
HighTimeParts BreakDownDay(std::int32_t day, std::int32_t secondOfDay, std::int32_t subSecond) {
    HighTimeParts parts{};
    // Day 0 (0000-01-01) was a Saturday; 1 = Sunday ... 7 = Saturday. Adding 6 rather than
    // subtracting 1 keeps day 0 off a negative remainder.
    parts.dayOfWeek = (day + 6) % 7 + 1;

    // Split into Gregorian cycles. Each 400-year era starts with a leap century of 36,525 days;
    // the other centuries start with a common year, so their first 4-year block is 1,460 days.
    const std::int32_t eras = day / daysPer400Years; // 0 and up
    day %= daysPer400Years;                          // 0..146,096
    // Truncation matters: (0 - 1) / 36,524 is 0, so day 0 belongs to the leap century.
    const std::int32_t centuries = (day - 1) / daysPer100Years; // 0..3
    bool leapQuad = true; // does the 4-year block start with a leap year?
    std::int32_t quads = 0;
    std::int32_t dayInQuad = 0;
    if (centuries != 0) {
        day = (day - 1) % daysPer100Years; // 0..36,523, counted from the century's 2nd day
        quads = (day + 1) / daysPer4Years; // 0..24
        if (quads != 0) {
            dayInQuad = (day + 1) % daysPer4Years; // 0..1,460
        } else {
            leapQuad = false;
            dayInQuad = day; // 0..1,459
        }
    } else {
        quads = day / daysPer4Years;     // 0..24
        dayInQuad = day % daysPer4Years; // 0..1,460
    }
    std::int32_t yearInQuad = 0; // 0..3
    if (leapQuad) {
        // The first year has 366 days; (0 - 1) / 365 is 0 again.
        yearInQuad = (dayInQuad - 1) / daysPerYear;
        if (yearInQuad != 0) {
            dayInQuad = (dayInQuad - 1) % daysPerYear;
        }
    } else {
        yearInQuad = dayInQuad / daysPerYear;
        dayInQuad %= daysPerYear;
    }
    // dayInQuad is now the 0-based day of the year: 0..365.
    parts.dayOfYear = dayInQuad + 1;
    parts.year = eras * 400 + centuries * 100 + quads * 4 + yearInQuad;

    bool monthFound = false;
    if (yearInQuad == 0 && leapQuad) {
        if (dayInQuad == 59) {
            parts.month = 2;
            parts.day = 29;
            monthFound = true;
        } else if (dayInQuad >= 60) {
            --dayInQuad; // as if the leap day were not there
        }
    }
    if (!monthFound) {
        const std::int32_t dayOfCommonYear = dayInQuad + 1; // 1..365
        // A month has at most 31 days, so day / 32 undershoots the month by at most one.
        std::int32_t month = (dayOfCommonYear >> 5) + 1;
        while (dayOfCommonYear > daysBeforeMonth[static_cast<std::size_t>(month)]) {
            ++month;
        }
        parts.month = month;
        parts.day = dayOfCommonYear - daysBeforeMonth[static_cast<std::size_t>(month - 1)];
    }

    if (secondOfDay != 0) {
        parts.second = secondOfDay % 60;
        const std::int32_t minutes = secondOfDay / 60;
        parts.minute = minutes % 60;
        parts.hour = minutes / 60;
    }
    if (subSecond != 0) {
        parts.nanosecond = subSecond % 10 * 100;
        const std::int32_t microseconds = subSecond / 10;
        parts.microsecond = microseconds % 1000;
        parts.millisecond = microseconds / 1000;
    }
    return parts;
}

} // namespace

std::optional<std::int64_t> ComposeTicks(const HighTimeParts& parts) {
    // Step 1: the accepted range. A negative month compares as a large unsigned number.
    if (parts.year > latestYear || parts.year < earliestYear ||
        static_cast<std::uint32_t>(parts.month) - 1 >= 12) {
        return std::nullopt;
    }
    if (parts.hour < 0 || parts.minute < 0 || parts.second < 0 || parts.millisecond < 0 ||
        parts.microsecond < 0 || parts.nanosecond < 0) {
        return std::nullopt;
    }

    // Step 2: round the nanoseconds to whole ticks (halves up) and carry every time field into
    // the next. All values are non-negative and below 2^32 here, so 64 bits cannot overflow.
    std::uint64_t ticks = (static_cast<std::uint64_t>(parts.nanosecond) + 50) / 100;
    std::uint64_t microsecond = static_cast<std::uint64_t>(parts.microsecond) + ticks / 10;
    ticks %= 10; // 0..9
    std::uint64_t millisecond = static_cast<std::uint64_t>(parts.millisecond) + microsecond / 1000;
    microsecond %= 1000; // 0..999
    std::uint64_t second = static_cast<std::uint64_t>(parts.second) + millisecond / 1000;
    millisecond %= 1000; // 0..999
    std::uint64_t minute = static_cast<std::uint64_t>(parts.minute) + second / 60;
    second %= 60; // 0..59
    std::uint64_t hour = static_cast<std::uint64_t>(parts.hour) + minute / 60;
    minute %= 60;                                               // 0..59
    const auto dayCarry = static_cast<std::int64_t>(hour / 24); // below 2^28
    hour %= 24;                                                 // 0..23

    // Step 3: the absolute day number. The leap-day term counts the leap years before the year
    // plus the year itself when it is leap; floor division keeps it exact for negative years.
    const std::int64_t year = parts.year;
    std::int64_t day = year * 365 + FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400) +
                       daysBeforeMonth[static_cast<std::size_t>(parts.month - 1)] + parts.day +
                       dayCarry;
    // This year's leap day is not reached before March; day 1 of January is then day 0.
    if (parts.month <= 2 && IsLeapYear(parts.year)) {
        --day;
    }
    day -= absoluteDayOf1601; // 1601-01-01 is day 0

    // Step 4: the count, refused when it leaves the 64-bit range. Computed wide, because the
    // earliest moments that fit lie on a day whose midnight does not.
    const auto withinDay = static_cast<std::int64_t>(
        ((hour * 3600 + minute * 60 + second) * 1000 + millisecond) * 10'000 + microsecond * 10 +
        ticks);
    const __int128 count = __int128{day} * ticksPerDay + withinDay;
    if (count < std::numeric_limits<std::int64_t>::min() ||
        count > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(count);
}

HighTimeParts BreakDownMagnitude(std::int64_t ticks) {
    // The magnitude as unsigned, so that the most negative count has one too.
    const std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto subSecond = static_cast<std::int32_t>(magnitude % ticksPerSecond);
    const std::uint64_t seconds = magnitude / ticksPerSecond;
    const auto secondOfDay = static_cast<std::int32_t>(seconds % secondsPerDay);
    // At most 10,675,200 days after 1601: well inside 32 bits.
    const auto day = static_cast<std::int32_t>(seconds / secondsPerDay + absoluteDayOf1601);
    return BreakDownDay(day, secondOfDay, subSecond);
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
        eras = (daysPer400Years - 1 - day) / daysPer400Years;
        day += eras * daysPer400Years;
    }
    HighTimeParts parts = BreakDownDay(static_cast<std::int32_t>(day),
                                       static_cast<std::int32_t>(withinDay / ticksPerSecond),
                                       static_cast<std::int32_t>(withinDay % ticksPerSecond));
    parts.year -= static_cast<std::int32_t>(eras * 400);
    return parts;
}

} // namespace hightime
