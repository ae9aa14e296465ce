// What a backend supplies to the clock (crttime.h, systemtime.h, localtime.h): the C library's
// local time, both ways, and the name of the local zone. The core decides what the answers mean
// where C libraries give them differently.
#pragma once

#include <ctime>
#include <optional>

namespace platform {

// The local calendar fields of `time`, as the C library keeps local time (the TZ variable, the
// system's time zone); nothing when it cannot convert the instant. Which instants it can differs:
// glibc converts any year an int holds, Windows' C run-time refuses instants before 1970.
std::optional<std::tm> BreakDownLocalTime(std::time_t time);

// mktime: the instant of the local calendar time in `fields` (tm_isdst as mktime reads it),
// normalising the fields as it does. -1 when the C library cannot give one (Windows' C run-time
// gives none for a local time before 1970), which is also the answer for the second before 1970;
// only the core tells the two apart.
std::time_t MakeLocalTime(std::tm& fields);

// The name of the local standard time zone, as the C library names it after reading the TZ
// variable afresh; null where it names none.
const char* LocalStandardZoneName();

} // namespace platform
