#include "framework/clock/localtime.h"

std::optional<std::tm> LocalCalendarTime(std::time_t time) {
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr) {
        return std::nullopt;
    }
    return fields;
}

const char* StandardTimeZoneName() {
    tzset();
    return tzname[0] != nullptr ? tzname[0] : "";
}
