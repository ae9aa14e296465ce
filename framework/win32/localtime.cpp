#include "framework/clock/backend.h"

#include "framework/win32/widetext.h"

#include <cstdlib>
#include <string>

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
    if (_tzname[0] == nullptr) {
        return nullptr;
    }
    // The run-time names the zone in the code page (the system's own zone names are localised);
    // the layer's text is UTF-8.
    thread_local std::string name;
    name = Utf8FromWide(WideFromCodePage(_tzname[0]));
    return name.c_str();
}

} // namespace platform
