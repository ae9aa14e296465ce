/*
 * Implements the platform's file-time and local-clock calls over std::chrono and the local-time
 * layer. FileTimeToSystemTime splits a tick count into whole days since 1601 and the ticks left
 * within that day. GetLocalTime reads the system clock once and breaks its whole seconds into
 * local fields.
 */
#include "framework/clock/systemtime.h"

#include "framework/clock/localtime.h"

#include <chrono>
#include <ctime>

namespace {
constexpr std::uint64_t ticksPerMillisecond = 10'000;
constexpr std::uint64_t ticksPerSecond = 10'000'000;
// 86,400 × 10,000,000 = 864,000,000,000 ticks.
constexpr std::uint64_t ticksPerDay = 86'400 * ticksPerSecond;
} // namespace

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
    if (fileTime == nullptr || systemTime == nullptr) {
        return FALSE;
    }
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    // Refusing the top bit keeps ticks / ticksPerDay under about 10.7 million days, which
    // days::rep holds.
    if ((ticks >> 63) != 0) {
        return FALSE;
    }
    using namespace std::chrono;
    constexpr sys_days epoch = year{1601} / January / 1;
    // For example, 864,000,000,000 ticks is one whole day, giving 1601-01-02 at second 0.
    const sys_days day = epoch + days{static_cast<days::rep>(ticks / ticksPerDay)};
    const year_month_day date{day};
    const std::uint64_t secondOfDay = ticks % ticksPerDay / ticksPerSecond;

    systemTime->wYear = static_cast<WORD>(static_cast<int>(date.year()));
    systemTime->wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    // c_encoding counts Sunday as 0, as wDayOfWeek does.
    systemTime->wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
    systemTime->wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    systemTime->wHour = static_cast<WORD>(secondOfDay / 3600);
    systemTime->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    systemTime->wSecond = static_cast<WORD>(secondOfDay % 60);
    systemTime->wMilliseconds = static_cast<WORD>(ticks % ticksPerSecond / ticksPerMillisecond);
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* systemTime) {
    if (systemTime == nullptr) {
        return;
    }
    using namespace std::chrono;
    // One reading of the clock feeds both the seconds and the milliseconds, so the two cannot
    // disagree across a second boundary.
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // When the C library cannot convert the instant, all fields are zero, so the result reads year
    // 1900, month 1, day 0.
    const std::tm local =
        LocalCalendarTime(static_cast<std::time_t>(floor<seconds>(sinceEpoch).count()))
            .value_or(std::tm{});
    systemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    systemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    systemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    systemTime->wDay = static_cast<WORD>(local.tm_mday);
    systemTime->wHour = static_cast<WORD>(local.tm_hour);
    systemTime->wMinute = static_cast<WORD>(local.tm_min);
    // A leap second reads as the last second of its minute.
    systemTime->wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // The milliseconds within the second, e.g. 1,234 ms since the epoch gives 234.
    systemTime->wMilliseconds = static_cast<WORD>(floor<milliseconds>(sinceEpoch).count() % 1'000);
}
