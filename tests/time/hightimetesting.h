// What the tests of the time types share: the tick count and the calendar fields, reached
// through the public interface only, so that the tests check what a caller can see.
#pragma once

#include "time/hightime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>

namespace hightimetesting {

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

// The calendar record of a date and time: the year in full, the month from 1, the weekday from
// 0 (Sunday) and the day of the year from 0, as struct tm counts them.
inline std::tm Calendar(int year, int month, int day, int hour, int minute, int second, int weekday,
                        int dayOfYear) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_wday = weekday;
    calendar.tm_yday = dayOfYear;
    return calendar;
}

// All eleven calendar fields of a moment, in the order of HighTimeParts.
struct Fields {
    int year, month, day, hour, minute, second, millisecond, microsecond, nanosecond, dayOfYear,
        dayOfWeek;
    friend bool operator==(const Fields&, const Fields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
        return out << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute
                   << ':' << f.second << " ms " << f.millisecond << " us " << f.microsecond
                   << " ns " << f.nanosecond << " yday " << f.dayOfYear << " wday " << f.dayOfWeek;
    }
};

// What the accessors say, each one breaking the count down afresh.
inline Fields Observed(const CHighTime& time) {
    return Fields{time.GetYear(),        time.GetMonth(),       time.GetDay(),
                  time.GetHour(),        time.GetMinute(),      time.GetSecond(),
                  time.GetMillisecond(), time.GetMicrosecond(), time.GetNanosecond(),
                  time.GetDayOfYear(),   time.GetDayOfWeek()};
}

// The moment composed from the first nine fields.
inline CHighTime Composed(const Fields& f) {
    return CHighTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond,
                     f.microsecond, f.nanosecond);
}

} // namespace hightimetesting
