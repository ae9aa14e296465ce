// CTime: the framework's wrapper of a C run-time time_t, read back as local calendar time.
#pragma once

#include <ctime>

class CTime {
public:
    CTime() = default;
    CTime(std::time_t time) : m_time(time) {}
    // Local calendar fields, normalised the way mktime normalises them.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // Local calendar fields of the moment.
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }

private:
    std::tm Local() const;

    std::time_t m_time = 0;
};
