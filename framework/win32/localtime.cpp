#include "framework/clock/backend.h"

#include <cstdlib>

namespace platform {

std::optional<std::tm> BreakDownLocalTime(std::time_t time) {
    std::tm fields{};
    if (localtime_s(&fields, &time) != 0) {
        return std::nullopt;
    }
    return fields;
}

std::time_t MakeLocalTime(std::tm& fields) {
    return std::mktime(&fields);
}

const char* LocalStandardZoneName() {
    _tzset();
    return _tzname[0];
}

} // namespace platform
