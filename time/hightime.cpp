/*
 * Implements CHighTime's conversions and accessors. Every source type is first turned into
 * HighTimeParts and passed to Compose, which sets the tick count through ComposeTicks and sets the
 * status by its result. Reading goes the other way: Parts breaks the count down with
 * BreakDownMoment, but only while the status is valid. Local-time sources go through
 * LocalCalendarTime or FileTimeToSystemTime; when those fail, the status becomes invalid and the
 * previous count stays. Each accessor breaks the count down afresh through Field, which picks its
 * field with a member pointer.
 */
#include "time/hightime.h"

#include "framework/clock/crttime.h"
#include "framework/clock/localtime.h"
#include "framework/clock/oledatetime.h"
#include "framework/clock/systemtime.h"
#include "time/calendar.h"

#include <limits>
#include <optional>

using namespace hightime;

namespace {

// SYSTEMTIME has no sub-millisecond fields, so microsecond and nanosecond stay 0. Its wDayOfWeek
// is not read, because composition uses only the first nine fields.
HighTimeParts PartsOf(const SYSTEMTIME& systemTime) {
    HighTimeParts parts{};
    parts.year = systemTime.wYear;
    parts.month = systemTime.wMonth;
    parts.day = systemTime.wDay;
    parts.hour = systemTime.wHour;
    parts.minute = systemTime.wMinute;
    parts.second = systemTime.wSecond;
    parts.millisecond = systemTime.wMilliseconds;
    return parts;
}

// Local calendar time of `seconds` since 1970 UTC plus `nanoseconds` (0..999,999,999); nothing
// when the C library cannot convert the instant or its year does not fit a field.
std::optional<HighTimeParts> LocalParts(std::time_t seconds, long nanoseconds) {
    const std::optional<std::tm> fields = LocalCalendarTime(seconds);
    if (!fields) {
        return std::nullopt;
    }
    const std::tm& local = *fields;
    // tm_year may be as large as an int holds: add 1900 in 64 bits.
    const std::int64_t year = local.tm_year + std::int64_t{1900};
    // Only the upper end needs a test: tm_year is at least INT_MIN, and adding 1900 keeps it
    // inside 32 bits. Years outside the accepted range are then refused by ComposeTicks.
    if (year > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    HighTimeParts parts{};
    parts.year = static_cast<std::int32_t>(year);
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    // For example, 123,456,789 ns becomes millisecond 123, microsecond 456 and nanosecond 789.
    // ComposeTicks later rounds 789 ns to (789 + 50) / 100 = 8 ticks.
    parts.millisecond = static_cast<std::int32_t>(nanoseconds / 1'000'000);
    parts.microsecond = static_cast<std::int32_t>(nanoseconds / 1'000 % 1'000);
    parts.nanosecond = static_cast<std::int32_t>(nanoseconds % 1'000);
    return parts;
}

} // namespace

// Inline, as every constructor and setter that takes calendar parts comes through here: a
// composition is short enough that a call would cost a good part of it.
inline bool CHighTime::Compose(const HighTimeParts& parts) {
    const auto count = ComposeTicks(parts);
    if (count) {
        m_time = *count;
    }
    // On failure m_time is left as it was; only the status records the failure.
    m_status = count ? valid : invalid;
    return count.has_value();
}

CHighTime::CHighTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                     std::int32_t minute, std::int32_t second, std::int32_t millisecond,
                     std::int32_t microsecond, std::int32_t nanosecond) {
    // A failed composition leaves the default count of 0 with the status invalid.
    SetDateTime(year, month, day, hour, minute, second, millisecond, microsecond, nanosecond);
}

CHighTime::CHighTime(const SYSTEMTIME& systemTime) {
    Compose(PartsOf(systemTime));
}

CHighTime& CHighTime::operator=(const SYSTEMTIME& systemTime) {
    Compose(PartsOf(systemTime));
    return *this;
}

CHighTime& CHighTime::operator=(const FILETIME& fileTime) {
    SYSTEMTIME systemTime{};
    // If the file time cannot be converted, no fields exist, so the status is set to invalid
    // directly and the count is kept.
    if (FileTimeToSystemTime(&fileTime, &systemTime)) {
        Compose(PartsOf(systemTime));
    } else {
        m_status = invalid;
    }
    return *this;
}

CHighTime& CHighTime::operator=(const std::time_t& time) {
    // A negative time_t is refused before reaching the C library.
    const auto parts = time < 0 ? std::nullopt : LocalParts(time, 0);
    if (parts) {
        Compose(*parts);
    } else {
        m_status = invalid;
    }
    return *this;
}

CHighTime& CHighTime::operator=(const COleDateTime& dateTime) {
    // OLE and CTime values supply whole seconds only, so the sub-second parts take their default
    // of 0.
    SetDateTime(dateTime.GetYear(), dateTime.GetMonth(), dateTime.GetDay(), dateTime.GetHour(),
                dateTime.GetMinute(), dateTime.GetSecond());
    return *this;
}

CHighTime& CHighTime::operator=(const CTime& time) {
    SetDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                time.GetSecond());
    return *this;
}

CHighTime& CHighTime::operator=(const timespec& time) {
    // Normalise first, so that the nanoseconds are 0..999,999,999 and the seconds their floor.
    // The seconds may lie at either end of their range: a carry beyond it is no instant at all.
    long nanoseconds = time.tv_nsec % 1'000'000'000;
    // Example: tv_sec 5 with tv_nsec -1 gives nanoseconds -1 and carry 0. The branch below turns
    // that into 999,999,999 ns and carry -1, which is 4 s plus 999,999,999 ns.
    std::time_t carry = time.tv_nsec / 1'000'000'000;
    if (nanoseconds < 0) {
        nanoseconds += 1'000'000'000;
        --carry;
    }
    std::time_t seconds = 0;
    // If tv_sec is already at the maximum, a carry of +1 overflows, and the value becomes invalid
    // instead of wrapping.
    const auto parts = __builtin_add_overflow(time.tv_sec, carry, &seconds)
                           ? std::nullopt
                           : LocalParts(seconds, nanoseconds);
    if (parts) {
        Compose(*parts);
    } else {
        m_status = invalid;
    }
    return *this;
}

CHighTime& CHighTime::operator=(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Whole seconds toward zero and the remainder with the same sign, which the timespec
    // assignment normalises: flooring first would step below the earliest time point.
    const auto sinceEpoch = time.time_since_epoch();
    const auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    // Example: -1.5 s gives -1 whole second and a remainder of -500,000,000 ns, which the timespec
    // assignment turns into -2 s plus 500,000,000 ns.
    const auto remainder = duration_cast<nanoseconds>(sinceEpoch % seconds{1});
    return *this = timespec{static_cast<std::time_t>(wholeSeconds.count()),
                            static_cast<long>(remainder.count())};
}

CHighTime CHighTime::Now() {
    SYSTEMTIME systemTime{};
    GetLocalTime(&systemTime);
    // GetLocalTime gives milliseconds at most, so the finer fields are 0.
    return CHighTime(systemTime);
}

BOOL CHighTime::SetDateTime(std::int32_t year, std::int32_t month, std::int32_t day,
                            std::int32_t hour, std::int32_t minute, std::int32_t second,
                            std::int32_t millisecond, std::int32_t microsecond,
                            std::int32_t nanosecond) {
    HighTimeParts parts{};
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    parts.millisecond = millisecond;
    parts.microsecond = microsecond;
    parts.nanosecond = nanosecond;
    return Compose(parts) ? TRUE : FALSE;
}

bool CHighTime::Parts(HighTimeParts& parts) const {
    if (m_status != valid) {
        return false;
    }
    parts = BreakDownMoment(m_time);
    return true;
}

std::int32_t CHighTime::Field(std::int32_t HighTimeParts::*field) const {
    HighTimeParts parts{};
    return Parts(parts) ? parts.*field : -1;
}

std::int32_t CHighTime::GetYear() const {
    return Field(&HighTimeParts::year);
}
std::int32_t CHighTime::GetMonth() const {
    return Field(&HighTimeParts::month);
}
std::int32_t CHighTime::GetDay() const {
    return Field(&HighTimeParts::day);
}
std::int32_t CHighTime::GetHour() const {
    return Field(&HighTimeParts::hour);
}
std::int32_t CHighTime::GetMinute() const {
    return Field(&HighTimeParts::minute);
}
std::int32_t CHighTime::GetSecond() const {
    return Field(&HighTimeParts::second);
}
std::int32_t CHighTime::GetMillisecond() const {
    return Field(&HighTimeParts::millisecond);
}
std::int32_t CHighTime::GetMicrosecond() const {
    return Field(&HighTimeParts::microsecond);
}
std::int32_t CHighTime::GetNanosecond() const {
    return Field(&HighTimeParts::nanosecond);
}
std::int32_t CHighTime::GetDayOfWeek() const {
    return Field(&HighTimeParts::dayOfWeek);
}
std::int32_t CHighTime::GetDayOfYear() const {
    return Field(&HighTimeParts::dayOfYear);
}

BOOL CHighTime::GetAsSystemTime(SYSTEMTIME& systemTime) const {
    HighTimeParts parts{};
    if (!Parts(parts)) {
        return FALSE;
    }
    systemTime.wYear = static_cast<WORD>(parts.year);
    systemTime.wMonth = static_cast<WORD>(parts.month);
    // The parts number weekdays from 1 for Sunday, while SYSTEMTIME counts from 0 for Sunday.
    systemTime.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek - 1);
    systemTime.wDay = static_cast<WORD>(parts.day);
    systemTime.wHour = static_cast<WORD>(parts.hour);
    systemTime.wMinute = static_cast<WORD>(parts.minute);
    systemTime.wSecond = static_cast<WORD>(parts.second);
    systemTime.wMilliseconds = static_cast<WORD>(parts.millisecond);
    return TRUE;
}

BOOL CHighTime::GetAsTimePoint(std::chrono::system_clock::time_point& time) const {
    HighTimeParts parts{};
    if (!Parts(parts)) {
        return FALSE;
    }
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A value of -1 lets mktime decide whether daylight saving time applies to this wall-clock
    // time.
    local.tm_isdst = -1;
    const std::optional<std::time_t> seconds = InstantOfLocalTime(local);
    if (!seconds) {
        return FALSE;
    }
    // Total nanoseconds within the second; for example, 123 ms, 456 µs and 700 ns give
    // 123,456,700.
    const std::int64_t subSecond =
        (std::int64_t{parts.millisecond} * 1000 + parts.microsecond) * 1000 + parts.nanosecond;
    using Duration = std::chrono::system_clock::duration;
    static_assert(std::ratio_less_equal_v<Duration::period, std::ratio<1, 10'000'000>>,
                  "the clock must hold 100 ns steps");
    constexpr std::int64_t stepsPerSecond = Duration::period::den / Duration::period::num;
    // With a 100 ns clock period this gives 10,000,000 steps per second and 100 ns per step, so
    // 123,456,700 ns adds 1,234,567 steps.
    constexpr std::int64_t nanosecondsPerStep = 1'000'000'000 / stepsPerSecond;
    std::int64_t steps = 0;
    // Either overflow returns FALSE before `time` is written, so the caller's time point stays as
    // it was.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(*seconds), stepsPerSecond, &steps) ||
        __builtin_add_overflow(steps, subSecond / nanosecondsPerStep, &steps)) {
        return FALSE;
    }
    time = std::chrono::system_clock::time_point{Duration{steps}};
    return TRUE;
}
