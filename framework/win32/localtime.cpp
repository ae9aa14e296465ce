#include "framework/clock/localtime.h"

#include <cstdlib>

std::optional<std::tm> LocalCalendarTime(std::time_t time) {
    std::tm fields{};
    if (localtime_s(&fields, &time) != 0) {
        return std::nullopt;
    }
    return fields;
}

const char* StandardTimeZoneName() {
    _tzset();
    return _tzname[0] != nullptr ? _tzname[0] : "";
}
