#include "framework/clock/crttime.h"

#include "framework/clock/localtime.h"

#include <limits>
#include <optional>

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    // A time the C library cannot give is -1, as mktime answers.
    m_time = InstantOfLocalTime(fields).value_or(-1);
}

int CTime::LocalField(int std::tm::*field, int offset) const {
    const std::optional<std::tm> local = LocalCalendarTime(m_time);
    // A year near the end of int's range would overflow with 1900 added.
    if (!local || (*local).*field > std::numeric_limits<int>::max() - offset) {
        return -1;
    }
    return (*local).*field + offset;
}
