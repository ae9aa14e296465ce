// What each thread of a program did over a stretch of time, by thread role: how often it went to
// sleep and was woken (its voluntary context switches, /proc/PID/task/TID/status) and how much
// processor time it used (/proc/PID/task/TID/schedstat, in nanoseconds). Reading /proc costs the
// program nothing, so this runs in the stretches whose processor time is measured.
#pragma once

#include "bench/threadroles.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

struct ThreadUse {
    long wakeups = 0;
    std::chrono::nanoseconds processorTime{};
};

class ThreadActivity {
public:
    // Starts counting from the threads' present counts.
    explicit ThreadActivity(pid_t pid) : m_pid(pid) {
        for (const auto& [tid, use] : Uses()) {
            m_threads[tid] = {use, use, ThreadName(pid, tid)};
        }
    }

    // Reads the counts again. A thread that starts after the first reading counts from zero (all
    // it did is within the stretch); one that ends keeps what the last reading saw, so sampling
    // often loses little of a short-lived thread.
    void Sample() {
        for (const auto& [tid, use] : Uses()) {
            auto [thread, added] = m_threads.try_emplace(tid, Thread{{}, use, ""});
            thread->second.last = use;
            if (thread->second.name.empty()) {
                thread->second.name = ThreadName(m_pid, tid);
            }
        }
    }

    // What the threads did since the start, by thread role (see ThreadRole).
    std::map<std::string, ThreadUse> ByRole() const {
        std::map<std::string, ThreadUse> roles;
        for (const auto& [tid, thread] : m_threads) {
            ThreadUse& role = roles[ThreadRole(m_pid, tid, thread.name)];
            role.wakeups += thread.last.wakeups - thread.first.wakeups;
            role.processorTime += thread.last.processorTime - thread.first.processorTime;
        }
        return roles;
    }

private:
    struct Thread {
        ThreadUse first;
        ThreadUse last;
        std::string name;
    };

    std::map<pid_t, ThreadUse> Uses() const {
        std::map<pid_t, ThreadUse> uses;
        std::error_code error;
        const std::filesystem::path tasks = "/proc/" + std::to_string(m_pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            ThreadUse& use = uses[static_cast<pid_t>(std::stol(task.path().filename().string()))];
            std::ifstream status(task.path() / "status");
            std::string line;
            while (std::getline(status, line)) {
                constexpr std::string_view field = "voluntary_ctxt_switches:";
                if (line.starts_with(field)) {
                    use.wakeups = std::stol(line.substr(field.size()));
                }
            }
            // "time on the processor, time waiting to run, time slices", the first in ns.
            long long onProcessor = 0;
            std::ifstream(task.path() / "schedstat") >> onProcessor;
            use.processorTime = std::chrono::nanoseconds(onProcessor);
        }
        return uses;
    }

    pid_t m_pid;
    std::map<pid_t, Thread> m_threads;
};
