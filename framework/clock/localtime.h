// Local calendar time, as the platform's C library keeps it (the TZ variable, the system's time
// zone), with one answer on every platform where the C libraries differ.
#pragma once

#include <ctime>
#include <optional>

// The local calendar fields of `time`, or nothing when the C library cannot convert it (which
// instants it can differs: glibc converts any year an int holds, Windows' C run-time refuses
// instants before 1970).
std::optional<std::tm> LocalCalendarTime(std::time_t time);

// The instant of the local calendar time in `fields`, read as mktime reads them (out-of-range
// fields carried over, tm_isdst -1 to let the zone decide); nothing when the C library cannot
// give one (Windows' C run-time gives none for a local time before 1970). The second before 1970
// is an instant like any other where the C library converts it.
std::optional<std::time_t> InstantOfLocalTime(std::tm fields);

// The name of the local standard time zone (as the C library names it after reading the TZ
// variable afresh); empty when it names none.
const char* StandardTimeZoneName();
