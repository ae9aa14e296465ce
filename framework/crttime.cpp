/*
 * Converts between CTime's time_t and local calendar fields: the constructor hands its fields to
 * mktime, and each getter breaks the stored instant down afresh.
 */
#include "framework/crttime.h"

#include "framework/localtime.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    m_time = std::mktime(&fields);
}

std::tm CTime::Local() const {
    // A moment that cannot be converted reads as all-zero fields.
    return LocalCalendarTime(m_time).value_or(std::tm{});
}
