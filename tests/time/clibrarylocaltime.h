// The C library's own local time, called directly: the oracle that the time types' local
// conversions are checked against, on every platform.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>

namespace hightimetesting {

// The local calendar fields of `seconds`, or nothing where this C library cannot convert them.
inline std::optional<std::tm> CLibraryLocalTime(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) {
        return std::nullopt;
    }
#else
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
#endif
    return local;
}

// Makes the C library read the TZ variable again.
inline void ReadTimeZoneAfresh() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}

// How far local time is ahead of UTC at `seconds`, from the fields the C library gives (not
// every C library gives the offset itself).
inline std::time_t LocalOffsetAt(std::time_t seconds, const std::tm& local) {
    using namespace std::chrono;
    const sys_days day{year{local.tm_year + 1900} / month(static_cast<unsigned>(local.tm_mon + 1)) /
                       static_cast<unsigned>(local.tm_mday)};
    const std::time_t wallClock = day.time_since_epoch().count() * std::time_t{86'400} +
                                  local.tm_hour * 3'600 + local.tm_min * 60 + local.tm_sec;
    return wallClock - seconds;
}

} // namespace hightimetesting
