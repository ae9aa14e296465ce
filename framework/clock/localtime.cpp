#include "framework/clock/localtime.h"

#include "framework/clock/backend.h"

std::optional<std::tm> LocalCalendarTime(std::time_t time) {
    return platform::BreakDownLocalTime(time);
}

std::optional<std::time_t> InstantOfLocalTime(std::tm fields) {
    const std::time_t instant = platform::MakeLocalTime(fields);
    if (instant != -1) {
        return instant;
    }
    // mktime answers -1 for failure too, and C libraries differ in whether errno then tells
    // which: the answer is that second only when that second reads as the fields asked for
    // (mktime hands back the fields it normalised).
    const std::optional<std::tm> second = platform::BreakDownLocalTime(-1);
    if (second && second->tm_year == fields.tm_year && second->tm_mon == fields.tm_mon &&
        second->tm_mday == fields.tm_mday && second->tm_hour == fields.tm_hour &&
        second->tm_min == fields.tm_min && second->tm_sec == fields.tm_sec) {
        return instant;
    }
    return std::nullopt;
}

const char* StandardTimeZoneName() {
    const char* name = platform::LocalStandardZoneName();
    return name != nullptr ? name : "";
}
