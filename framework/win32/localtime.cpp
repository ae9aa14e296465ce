#include "framework/localtime.h"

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
    char** names = __tzname();
    return names != nullptr && names[0] != nullptr ? names[0] : "";
}
