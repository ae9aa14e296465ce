/*
 * Builds a span from calendar-style components and splits it again, all on the signed 64-bit count
 * m_span, kept in 100-nanosecond ticks as the factor 10 per microsecond and 100 per nanosecond
 * show. SetSpan is the only writer here. The total getters truncate toward zero, and the component
 * getters take remainders of the same count.
 */
#include "time/hightime.h"

#include "time/calendar.h"

#include <limits>

using namespace hightime;

// Example: days 1 with nanoseconds 150 gives 864,000,000,000 + 2 ticks. Nanoseconds -150 gives -2
// ticks, since (-150 - 50) / 100 truncates to -2.
void CHighTimeSpan::SetSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes,
                            std::int32_t seconds, std::int32_t milliseconds,
                            std::int32_t microseconds, std::int32_t nanoseconds) {
    // Nanoseconds to whole ticks, halves away from zero.
    const std::int64_t ticks =
        nanoseconds >= 0 ? (std::int64_t{nanoseconds} + 50) / 100 : (nanoseconds - 50LL) / 100;
    // The exact sum of all components: no 32-bit field can overflow 128 bits.
    const __int128 sum =
        ((((((__int128{days} * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds) *
              1000 +
          microseconds) *
         10) +
        ticks;
    if (sum < std::numeric_limits<std::int64_t>::min() ||
        sum > std::numeric_limits<std::int64_t>::max()) {
        // An out-of-range sum marks the span invalid but leaves m_span as it was.
        m_status = invalid;
        return;
    }
    m_span = static_cast<std::int64_t>(sum);
    m_status = valid;
}

// Each total truncates toward zero: a span of -1.5 days gives -1.
std::int64_t CHighTimeSpan::GetTotalDays() const {
    return m_span / ticksPerSecond / secondsPerDay;
}
std::int64_t CHighTimeSpan::GetTotalHours() const {
    return m_span / ticksPerSecond / 3600;
}
std::int64_t CHighTimeSpan::GetTotalMinutes() const {
    return m_span / ticksPerSecond / 60;
}
std::int64_t CHighTimeSpan::GetTotalSeconds() const {
    return m_span / ticksPerSecond;
}
std::int64_t CHighTimeSpan::GetTotalMilliseconds() const {
    return m_span / ticksPerMillisecond;
}
std::int64_t CHighTimeSpan::GetTotalMicroseconds() const {
    return m_span / ticksPerMicrosecond;
}

std::int64_t CHighTimeSpan::GetTotalNanoseconds() const {
    std::int64_t nanoseconds = 0;
    // Beyond about 9.2e16 ticks in magnitude the product leaves 64 bits, so the result saturates
    // at the limit with the span's sign.
    if (__builtin_mul_overflow(m_span, 100, &nanoseconds)) {
        return m_span < 0 ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
    }
    return nanoseconds;
}

// Remainders take the sign of the count, so a negative span has no positive component.
std::int32_t CHighTimeSpan::GetDays() const {
    return static_cast<std::int32_t>(GetTotalSeconds() / secondsPerDay);
}
std::int32_t CHighTimeSpan::GetHours() const {
    return static_cast<std::int32_t>(GetTotalSeconds() % secondsPerDay / 3600);
}
std::int32_t CHighTimeSpan::GetMinutes() const {
    // Example: a span of -90 seconds gives minutes -1 and seconds -30.
    return static_cast<std::int32_t>(GetTotalSeconds() % 3600 / 60);
}
std::int32_t CHighTimeSpan::GetSeconds() const {
    return static_cast<std::int32_t>(GetTotalSeconds() % 60);
}
std::int32_t CHighTimeSpan::GetMilliseconds() const {
    return static_cast<std::int32_t>(m_span % ticksPerSecond / ticksPerMillisecond);
}
std::int32_t CHighTimeSpan::GetMicroseconds() const {
    return static_cast<std::int32_t>(m_span % ticksPerMillisecond / ticksPerMicrosecond);
}
std::int32_t CHighTimeSpan::GetNanoseconds() const {
    // The ticks within the microsecond times 100, so 0 to 900 in steps of 100, negative for a
    // negative span.
    return static_cast<std::int32_t>(m_span % ticksPerMicrosecond * 100);
}
