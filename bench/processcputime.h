// The processor time another process has used, for the benchmarks that compare programs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <optional>

// Processor time the process has used so far, all its threads, to the nanosecond; nothing once
// the process is gone.
inline std::optional<std::chrono::nanoseconds> CpuTime(pid_t pid) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}
