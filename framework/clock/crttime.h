// CTime: the framework's wrapper of a C run-time time_t, read back as local calendar time.
#pragma once

#include <ctime>

class CTime {
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // Local calendar fields, normalised the way mktime normalises them.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // Local calendar fields of the moment. Each is -1 when the C library cannot convert it
    // (Windows' refuses instants before 1970; any refuses a year an int cannot hold), as the
    // fields of an invalid COleDateTime are: never the fields of some other moment.
    int GetYear() const { return LocalField(&std::tm::tm_year, 1900); }
    int GetMonth() const { return LocalField(&std::tm::tm_mon, 1); }
    int GetDay() const { return LocalField(&std::tm::tm_mday, 0); }
    int GetHour() const { return LocalField(&std::tm::tm_hour, 0); }
    int GetMinute() const { return LocalField(&std::tm::tm_min, 0); }
    int GetSecond() const { return LocalField(&std::tm::tm_sec, 0); }

private:
    int LocalField(int std::tm::*field, int offset) const;

    std::time_t m_time = 0;
};
