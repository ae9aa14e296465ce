// CHighTime and CHighTimeSpan: a moment and a signed duration to 100 nanoseconds.
//
// A CHighTime counts 100 ns ticks since 1601-01-01 00:00:00 of the proleptic Gregorian
// calendar, without a time zone (the scale and origin of a FILETIME); a CHighTimeSpan counts the
// same ticks, negative for a span that runs backwards. Both carry a status: a value is `valid`
// when its count is usable, `invalid` when a composition or conversion failed or an operand was
// invalid, and `null` when set so explicitly, passed on by arithmetic or read from an archive.
//
// Choices made where the behaviour was left open, and where Quorvel deliberately refuses a
// wrong answer:
// - Moments before 1601. Years from -29,000 to 29,000 are accepted (year 0 is 1 BC and a leap
//   year); their counts are the exact proleptic Gregorian tick counts, negative before 1601, and
//   the accessors read negative counts back as the same moments, so every accepted moment whose
//   count fits round-trips. (Years before about -27,600 do not fit; see the next point.)
// - Overflow. A composition whose moment lies beyond the 64-bit count (a day offset of millions
//   of years, or a year before about -27,600) is `invalid` instead of a wrapped count. Sums and
//   differences beyond the 64-bit range are `invalid` as well, and a SetSpan whose components
//   add up beyond it leaves the span `invalid`.
// - Negative time fields. An hour, minute, second, millisecond, microsecond or nanosecond below
//   zero makes a composition `invalid`; fields beyond their range still carry into the next
//   field, and a zero or negative day still counts back from the first of the month.
// - A failed nine-part construction leaves the count 0, not unset.
// - GetTotalNanoseconds saturates at the 64-bit limits (spans longer than about 292 years).
// - Assignment from time_t, timespec and time points treats the instant as UTC and stores its
//   local wall-clock time; it fails (`invalid`, count kept) where the C library cannot convert
//   the instant, or where seconds and nanoseconds together lie beyond any instant. A negative
//   time_t always fails, as the platform's localtime refuses it, whatever this C library does.
//   GetAsTimePoint reads the count as local wall-clock time back; where a clock change makes that
//   time ambiguous or skipped, the C library's mktime decides, and where the C library cannot
//   give the instant (Windows' gives none for a local time before 1970) it fails.
#pragma once

#include "framework/base/cstring.h"
#include "framework/base/wintypes.h"

#include <chrono>
#include <cstdint>
#include <ctime>

class CArchive;
class CDumpContext;
class COleDateTime;
class CTime;
class CHighTimeSpan;

// The status of both time types, stored as a 32-bit integer. An archive may carry other values;
// they are kept as read.
enum class HighTimeStatus : std::int32_t { valid = 0, invalid = 1, null = 2 };

// A moment in calendar form: what a composition reads (the first nine fields) and a breakdown
// fills (all eleven).
struct HighTimeParts {
    std::int32_t year;
    std::int32_t month;       // 1-12
    std::int32_t day;         // 1-31
    std::int32_t hour;        // 0-23
    std::int32_t minute;      // 0-59
    std::int32_t second;      // 0-59
    std::int32_t millisecond; // 0-999
    std::int32_t microsecond; // 0-999, within the millisecond
    std::int32_t nanosecond;  // 0, 100, ... 900, within the microsecond
    std::int32_t dayOfYear;   // 1-366
    std::int32_t dayOfWeek;   // 1 = Sunday ... 7 = Saturday
};

class CHighTime {
public:
    using enum HighTimeStatus;

    // 1601-01-01 00:00:00, valid.
    CHighTime() = default;
    CHighTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
              std::int32_t minute, std::int32_t second, std::int32_t millisecond = 0,
              std::int32_t microsecond = 0, std::int32_t nanosecond = 0);
    CHighTime(const SYSTEMTIME& systemTime);

    CHighTime& operator=(const SYSTEMTIME& systemTime);
    // The file time's fields to the millisecond, without a time-zone change.
    CHighTime& operator=(const FILETIME& fileTime);
    // Seconds since 1970-01-01 00:00:00 UTC, as local time.
    CHighTime& operator=(const std::time_t& time);
    CHighTime& operator=(const COleDateTime& dateTime);
    CHighTime& operator=(const CTime& time);
    // An instant as local time, to 100 ns (nanoseconds rounded to the nearest 100, halves up).
    CHighTime& operator=(const timespec& time);
    CHighTime& operator=(std::chrono::system_clock::time_point time);

    // The current local wall-clock time, to the millisecond.
    static CHighTime Now();

    BOOL SetDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                     std::int32_t minute, std::int32_t second, std::int32_t millisecond = 0,
                     std::int32_t microsecond = 0, std::int32_t nanosecond = 0);

    HighTimeStatus GetStatus() const { return m_status; }
    // Sets the status only; the count is kept.
    void SetStatus(HighTimeStatus status) { m_status = status; }

    // Each accessor breaks the count down afresh; -1 when the value is not valid.
    std::int32_t GetYear() const;
    std::int32_t GetMonth() const;
    std::int32_t GetDay() const;
    std::int32_t GetHour() const;
    std::int32_t GetMinute() const;
    std::int32_t GetSecond() const;
    std::int32_t GetMillisecond() const;
    std::int32_t GetMicrosecond() const;
    std::int32_t GetNanosecond() const;
    std::int32_t GetDayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    std::int32_t GetDayOfYear() const; // 1-366

    // Fills the record (to the millisecond, fields cut to 16 bits) when valid; otherwise
    // returns FALSE and leaves it untouched.
    BOOL GetAsSystemTime(SYSTEMTIME& systemTime) const;
    // The instant whose local wall-clock time this value holds. FALSE, leaving `time` untouched,
    // when the value is not valid, the C library cannot give the instant, or the instant lies
    // outside what a time point can hold.
    BOOL GetAsTimePoint(std::chrono::system_clock::time_point& time) const;

    CHighTime operator+(const CHighTimeSpan& span) const;
    CHighTime operator-(const CHighTimeSpan& span) const;
    CHighTimeSpan operator-(const CHighTime& other) const;

    // Text from a template; see hightimeformat.cpp for the template language. The buffer form
    // returns `buffer`, or nullptr when nothing was written; the CString forms give at most 127
    // characters.
    LPTSTR Format(LPTSTR buffer, int bufferLength, LPCTSTR format) const;
    CString Format(LPCTSTR format) const;
    CString Format(UINT formatId) const;

    friend CArchive& operator<<(CArchive& archive, CHighTime time);
    friend CArchive& operator>>(CArchive& archive, CHighTime& time);
    friend CDumpContext& operator<<(CDumpContext& dump, CHighTime time);

private:
    friend class CHighTimeSpan;

    CHighTime(HighTimeStatus status, std::int64_t time) : m_status(status), m_time(time) {}
    // Sets the count from `parts` and the status by the result; the count is kept on failure.
    bool Compose(const HighTimeParts& parts);
    // The accessors' common step: breaks the count down, or returns false when not valid.
    bool Parts(HighTimeParts& parts) const;
    std::int32_t Field(std::int32_t HighTimeParts::*field) const;

    HighTimeStatus m_status = valid;
    std::int64_t m_time = 0;
};

class CHighTimeSpan {
public:
    using enum HighTimeStatus;

    // Zero, valid.
    CHighTimeSpan() = default;

    // The exact signed sum of the components, nanoseconds rounded to the nearest 100 (halves
    // away from zero); components of mixed sign add up. Valid, unless the sum lies beyond the
    // 64-bit count (more than 10,675,199 days either way): then invalid, the count kept.
    void SetSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                 std::int32_t milliseconds, std::int32_t microseconds, std::int32_t nanoseconds);

    HighTimeStatus GetStatus() const { return m_status; }
    // Sets the status only; the count is kept.
    void SetStatus(HighTimeStatus status) { m_status = status; }

    // Totals, truncated toward zero, read from the count whatever the status.
    std::int64_t GetTotalDays() const;
    std::int64_t GetTotalHours() const;
    std::int64_t GetTotalMinutes() const;
    std::int64_t GetTotalSeconds() const;
    std::int64_t GetTotalMilliseconds() const;
    std::int64_t GetTotalMicroseconds() const;
    std::int64_t GetTotalNanoseconds() const;

    // Components, read from the count whatever the status; all zero or negative for a negative
    // span (-3.5 s has seconds -3 and milliseconds -500).
    std::int32_t GetDays() const;
    std::int32_t GetHours() const;
    std::int32_t GetMinutes() const;
    std::int32_t GetSeconds() const;
    std::int32_t GetMilliseconds() const;
    std::int32_t GetMicroseconds() const;
    std::int32_t GetNanoseconds() const;

    // A null operand makes the result null, else an invalid one invalid, both with count 0.
    CHighTimeSpan operator+(const CHighTimeSpan& other) const;
    CHighTimeSpan operator-(const CHighTimeSpan& other) const;
    CHighTimeSpan& operator+=(const CHighTimeSpan& other);

    // Text from a template, the span shown by its magnitude; see hightimeformat.cpp.
    LPTSTR Format(LPTSTR buffer, int bufferLength, LPCTSTR format) const;
    CString Format(LPCTSTR format) const;
    CString Format(UINT formatId) const;

    friend CArchive& operator<<(CArchive& archive, CHighTimeSpan span);
    friend CArchive& operator>>(CArchive& archive, CHighTimeSpan& span);
    friend CDumpContext& operator<<(CDumpContext& dump, CHighTimeSpan span);

private:
    friend class CHighTime;

    CHighTimeSpan(HighTimeStatus status, std::int64_t span) : m_status(status), m_span(span) {}

    HighTimeStatus m_status = valid;
    std::int64_t m_span = 0;
};
