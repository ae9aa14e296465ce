// The six operators between moments and spans, and the status rule they share.
#include "time/hightime.h"

namespace {

struct Outcome {
    HighTimeStatus status;
    std::int64_t count;
};

// A null operand makes the result null; otherwise any operand that is not valid (an archive may
// hold unknown statuses) makes it invalid; both with count 0. Two valid operands give their sum or
// difference, or an invalid result where that leaves the 64-bit range.
Outcome Combine(HighTimeStatus leftStatus, std::int64_t left, HighTimeStatus rightStatus,
                std::int64_t right, bool subtract) {
    if (leftStatus == HighTimeStatus::null || rightStatus == HighTimeStatus::null) {
        return {HighTimeStatus::null, 0};
    }
    if (leftStatus != HighTimeStatus::valid || rightStatus != HighTimeStatus::valid) {
        return {HighTimeStatus::invalid, 0};
    }
    std::int64_t count = 0;
    const bool overflow = subtract ? __builtin_sub_overflow(left, right, &count)
                                   : __builtin_add_overflow(left, right, &count);
    return overflow ? Outcome{HighTimeStatus::invalid, 0} : Outcome{HighTimeStatus::valid, count};
}

} // namespace

CHighTimeSpan CHighTimeSpan::operator+(const CHighTimeSpan& other) const {
    const auto [status, count] = Combine(m_status, m_span, other.m_status, other.m_span, false);
    return CHighTimeSpan(status, count);
}

CHighTimeSpan CHighTimeSpan::operator-(const CHighTimeSpan& other) const {
    const auto [status, count] = Combine(m_status, m_span, other.m_status, other.m_span, true);
    return CHighTimeSpan(status, count);
}

CHighTimeSpan& CHighTimeSpan::operator+=(const CHighTimeSpan& other) {
    return *this = *this + other;
}

CHighTime CHighTime::operator+(const CHighTimeSpan& span) const {
    const auto [status, count] = Combine(m_status, m_time, span.m_status, span.m_span, false);
    return CHighTime(status, count);
}

CHighTime CHighTime::operator-(const CHighTimeSpan& span) const {
    const auto [status, count] = Combine(m_status, m_time, span.m_status, span.m_span, true);
    return CHighTime(status, count);
}

CHighTimeSpan CHighTime::operator-(const CHighTime& other) const {
    const auto [status, count] = Combine(m_status, m_time, other.m_status, other.m_time, true);
    return CHighTimeSpan(status, count);
}
