// The system calls each thread of a running program makes over a stretch of time, counted by
// strace attached to all its threads (-ff: one trace file per thread, so that a thread started
// during the stretch is counted too, and none is mixed with another). strace stops the thread at
// every call, which slows it: the stretch that counts calls is kept apart from those that measure
// processor time.
#pragma once

#include "bench/threadroles.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

struct CallCount {
    long calls = 0;
    // Those that returned an error (EAGAIN from a read that found nothing, ETIMEDOUT...).
    long failed = 0;
};

struct ThreadCalls {
    long total = 0;
    std::map<std::string, CallCount> byName;
};

class SystemCallTrace {
public:
    // Attaches strace to every thread of `pid`, its trace files in `folder`; nothing is counted
    // when strace cannot start.
    SystemCallTrace(pid_t pid, const std::filesystem::path& folder)
        : m_pid(pid), m_prefix(folder / ("calls-of-" + std::to_string(pid))) {
        m_strace = fork();
        if (m_strace == 0) {
            const std::string target = std::to_string(pid);
            execlp("strace", "strace", "-qq", "-ff", "-o", m_prefix.c_str(), "-p", target.c_str(),
                   static_cast<char*>(nullptr));
            std::perror("strace");
            _exit(127);
        }
    }

    SystemCallTrace(const SystemCallTrace&) = delete;
    SystemCallTrace& operator=(const SystemCallTrace&) = delete;

    ~SystemCallTrace() { Detach(); }

    // Detaches strace and returns the calls by thread role (see ThreadRole); nothing when strace
    // traced no thread (not installed, or not allowed to attach).
    std::optional<std::map<std::string, ThreadCalls>> Finish() {
        Detach();
        std::map<std::string, ThreadCalls> roles;
        const std::string stem = m_prefix.filename().string() + ".";
        for (const auto& file : std::filesystem::directory_iterator(m_prefix.parent_path())) {
            const std::string name = file.path().filename().string();
            if (!name.starts_with(stem)) {
                continue;
            }
            const auto tid = static_cast<pid_t>(std::stol(name.substr(stem.size())));
            Count(file.path(), roles[ThreadRole(m_pid, tid, ThreadName(m_pid, tid))]);
            std::filesystem::remove(file.path());
        }
        if (roles.empty()) {
            return std::nullopt;
        }
        return roles;
    }

private:
    // An interrupted strace detaches from the threads and leaves them running.
    void Detach() {
        if (m_strace > 0) {
            kill(m_strace, SIGINT);
            waitpid(m_strace, nullptr, 0);
            m_strace = -1;
        }
    }

    // A trace line is "name(arguments)   = result" (spaces align the results), with
    // "= -1 ERRNO (text)" for a failure;
    // signals ("--- SIGCHLD ...") and the thread's end ("+++ exited ...") are no calls.
    static void Count(const std::filesystem::path& file, ThreadCalls& calls) {
        std::ifstream trace(file);
        std::string line;
        while (std::getline(trace, line)) {
            const auto open = line.find('(');
            if (line.starts_with("---") || line.starts_with("+++") || open == std::string::npos) {
                continue;
            }
            CallCount& call = calls.byName[line.substr(0, open)];
            ++call.calls;
            ++calls.total;
            const auto result = line.rfind(" = ");
            if (result != std::string::npos && line.compare(result + 3, 3, "-1 ") == 0) {
                ++call.failed;
            }
        }
    }

    pid_t m_pid;
    std::filesystem::path m_prefix;
    pid_t m_strace = -1;
};
