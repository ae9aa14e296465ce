// Which thread of a program a figure belongs to, by a name that stays the same from one stretch
// of a benchmark to the next: a thread that is started again (a worker restarted, a lookup's
// thread) has a new id every time.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

// The name the kernel keeps for a thread (its "comm"), or nothing once it is gone.
inline std::string ThreadName(pid_t pid, pid_t tid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The main thread (the GUI thread of a toolkit program) by that name; a thread that has a name of
// its own (GLib's "gmain", "dconf worker") by its name; the threads that kept the program's name
// (started without one: workers, lookups), and those already gone, together.
inline std::string ThreadRole(pid_t pid, pid_t tid, const std::string& name) {
    if (tid == pid) {
        return "main thread";
    }
    if (name.empty() || name == ThreadName(pid, pid)) {
        return "other threads";
    }
    return "'" + name + "' thread";
}
