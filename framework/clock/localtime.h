// Local calendar time, as the platform's C library keeps it (the TZ variable, the system's time
// zone), with one answer on every platform where the C libraries differ.
#pragma once

#include <ctime>
#include <optional>

// The local calendar fields of `time`, or nothing when the C library cannot convert it (which
// instants it can differs: glibc converts any year an int holds, Windows' C run-time refuses
// instants before 1970).
std::optional<std::tm> LocalCalendarTime(std::time_t time);

// The name of the local standard time zone (as the C library names it after reading the TZ
// variable afresh); empty when it names none.
const char* StandardTimeZoneName();
