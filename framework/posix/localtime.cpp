/*
 * Wraps the C library's thread-safe local-time breakdown and mktime, and reads the standard zone
 * name after tzset.
 */
#include "framework/clock/backend.h"

namespace platform {

std::optional<std::tm> BreakDownLocalTime(std::time_t time) {
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr) {
        return std::nullopt;
    }
    return fields;
}

std::time_t MakeLocalTime(std::tm& fields) {
    return std::mktime(&fields);
}

const char* LocalStandardZoneName() {
    tzset();
    return tzname[0];
}

} // namespace platform
