// The platform's clock and file-time calls.
#pragma once

#include "framework/base/wintypes.h"

// Breaks a file time (100 ns ticks since 1601-01-01) into calendar fields without any time-zone
// change. Fails, leaving `systemTime` alone, for a missing argument or a count with its top bit
// set, as the platform's call does.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

// The current local wall-clock time, to the millisecond.
void GetLocalTime(SYSTEMTIME* systemTime);
