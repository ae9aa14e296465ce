// COleDateTime: the framework's calendar date-time value, reduced to what callers here read of
// it: construction from calendar fields, a status, and the field accessors.
#pragma once

#include "framework/base/wintypes.h"

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // The zero date of the type, 1899-12-30 00:00:00.
    COleDateTime();
    // Fields out of their calendar range (years 100 to 9999) make the value invalid.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each field, or -1 when the value is not valid.
    int GetYear() const { return Field(m_year); }
    int GetMonth() const { return Field(m_month); }
    int GetDay() const { return Field(m_day); }
    int GetHour() const { return Field(m_hour); }
    int GetMinute() const { return Field(m_minute); }
    int GetSecond() const { return Field(m_second); }

private:
    int Field(int value) const { return m_status == valid ? value : -1; }

    DateTimeStatus m_status = valid;
    int m_year = 1899;
    int m_month = 12;
    int m_day = 30;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
