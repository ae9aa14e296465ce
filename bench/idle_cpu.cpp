// What the indicator's window costs while nothing happens: the processor time (user and system,
// all threads) that the idle `quorvel` uses, beside a minimal GTK 3 window of the same size that
// runs at the same time on the same desktop. The goal is no more than the minimal window. The
// start-up, until both have shown their windows and gone quiet, is reported apart.
//
// Usage: quorvel_idle_cpu_bench [SECONDS]   (60 by default)
// It needs an X display with a window manager; scripts/with-virtual-desktop.sh gives one.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto windowDeadline = 60s;
// Start-up is over once neither program used more than `quietUse` in a `quietPeriod`.
constexpr auto quietPeriod = 500ms;
constexpr auto quietUse = 1ms;
constexpr auto quietDeadline = 30s;

struct Program {
    const char* name;
    std::string path;
    pid_t pid = -1;
    // Reaped already: its process id may belong to another process by now.
    bool ended = false;
};

// Starts `path` with `folder` as its current directory.
pid_t Launch(const std::string& path, const std::filesystem::path& folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) == 0) {
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        }
        std::perror(path.c_str());
        _exit(127);
    }
    return pid;
}

// Processor time the process has used so far, all its threads, to the nanosecond.
std::optional<std::chrono::nanoseconds> CpuTime(pid_t pid) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

std::vector<unsigned long> Cardinals(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                           type, &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

// Whether the window manager manages a window of the process.
bool HasManagedWindow(Display* display, pid_t pid) {
    for (const unsigned long window :
         Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto owner = Cardinals(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && owner.front() == static_cast<unsigned long>(pid)) {
            return true;
        }
    }
    return false;
}

bool Running(Program& program) {
    program.ended = program.ended || waitpid(program.pid, nullptr, WNOHANG) != 0;
    return !program.ended;
}

bool WaitForWindows(Display* display, std::vector<Program>& programs) {
    const auto deadline = Clock::now() + windowDeadline;
    for (Program& program : programs) {
        while (!HasManagedWindow(display, program.pid)) {
            if (!Running(program) || Clock::now() > deadline) {
                std::fprintf(stderr, "%s showed no window\n", program.name);
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
    }
    return true;
}

std::vector<std::chrono::nanoseconds> CpuTimes(const std::vector<Program>& programs) {
    std::vector<std::chrono::nanoseconds> times;
    for (const Program& program : programs) {
        times.push_back(CpuTime(program.pid).value_or(std::chrono::nanoseconds::zero()));
    }
    return times;
}

// Waits for the start-up work of both to end, so that it does not count as idle time.
void WaitUntilQuiet(const std::vector<Program>& programs) {
    const auto deadline = Clock::now() + quietDeadline;
    auto before = CpuTimes(programs);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(quietPeriod);
        const auto now = CpuTimes(programs);
        bool quiet = true;
        for (std::size_t i = 0; i < now.size(); ++i) {
            quiet = quiet && now[i] - before[i] <= quietUse;
        }
        if (quiet) {
            return;
        }
        before = now;
    }
}

double Milliseconds(std::chrono::nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

std::string Ratio(std::chrono::nanoseconds used, std::chrono::nanoseconds base) {
    if (base <= std::chrono::nanoseconds::zero()) {
        return "n/a: the baseline used none";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f x baseline",
                  static_cast<double>(used.count()) / static_cast<double>(base.count()));
    return text;
}

// The baseline's figure, then the indicator's as a ratio of it.
void PrintComparison(const std::vector<Program>& programs,
                     const std::vector<std::chrono::nanoseconds>& used) {
    std::printf("  %-32s %9.2f ms\n", programs[0].name, Milliseconds(used[0]));
    std::printf("  %-32s %9.2f ms   %s\n", programs[1].name, Milliseconds(used[1]),
                Ratio(used[1], used[0]).c_str());
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (argc > 2 || seconds <= 0) {
        std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display; run it under scripts/with-virtual-desktop.sh\n",
                     argv[0]);
        return 1;
    }

    // The indicator writes its settings beside itself: a copy in a folder of its own keeps the
    // build tree clean and every run a first run.
    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / "quorvel-idle-cpu-XXXXXX").string();
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    std::filesystem::copy_file(QUORVEL_EXECUTABLE, folder / "quorvel");

    std::vector<Program> programs{{"minimal GTK 3 window (baseline)", MINIMAL_WINDOW_EXECUTABLE},
                                  {"quorvel", (folder / "quorvel").string()}};
    for (Program& program : programs) {
        program.pid = Launch(program.path, folder);
    }

    int result = 1;
    if (WaitForWindows(display, programs)) {
        WaitUntilQuiet(programs);
        const auto start = CpuTimes(programs);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const auto end = CpuTimes(programs);
        const bool survived = Running(programs[0]) && Running(programs[1]);
        if (survived) {
            std::printf("Processor time to start and show the window:\n");
            PrintComparison(programs, start);
            std::printf("Processor time while idle, over %d s:\n", seconds);
            PrintComparison(programs, {end[0] - start[0], end[1] - start[1]});
            result = 0;
        } else {
            std::fprintf(stderr, "a program ended while it was measured\n");
        }
    }

    for (const Program& program : programs) {
        if (!program.ended) {
            kill(program.pid, SIGTERM);
            waitpid(program.pid, nullptr, 0);
        }
    }
    std::filesystem::remove_all(folder);
    XCloseDisplay(display);
    return result;
}
