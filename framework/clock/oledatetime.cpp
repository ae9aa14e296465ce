/*
 * Builds COleDateTime values. The field constructor stores the fields as given and marks the value
 * invalid when any falls outside its calendar or clock range; the default keeps the header's zero
 * date.
 */
#include "framework/clock/oledatetime.h"

#include <chrono>

COleDateTime::COleDateTime() = default;

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() rejects a day past its month's end, e.g. 2023-02-29, and a month above 12.
    const bool dateInRange = year >= 100 && year <= 9999 && month >= 1 && day >= 1 && date.ok();
    const bool timeInRange =
        hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    m_status = dateInRange && timeInRange ? valid : invalid;
}
