// What the indicator costs while it shows the locked state: the processor time (user and
// system, all threads) and the resident memory of `quorvel`, beside two programs that run at the
// same time on the same desktop:
// - a minimal GTK 3 window of the same size that does nothing (the baseline: what the toolkit
//   itself costs), and
// - gifview (gifsicle) playing "lockanim.gif", a peer that shows the same animation.
// Goals: less processor time than gifview; private (anonymous) resident memory within 1.1 of the
// minimal window's, plus what the picture's frames need. Memory is read from
// /proc/PID/smaps_rollup at the end: "Anonymous" is the private memory, the rest of "Rss" the
// files mapped (libraries, fonts, caches). The start-up, until the programs have shown their
// windows and gone quiet, is reported apart.
//
// Then the peer and the indicator run each alone on the desktop (the others stopped) for the same
// time, so that the X server's processor time over that window is theirs: what the user's machine
// pays is the program's own time plus the X server's share. Each figure is printed beside its goal.
//
// The locked state needs the reference host to resolve: quorvel runs with a resolver of its own
// (scripts/with-private-resolver.sh) whose hosts file names the reference address, so it needs no
// network and asks none.
//
// Usage: quorvel_indicator_bench [SECONDS]   (60 by default)
// It needs an X display with a window manager; scripts/with-virtual-desktop.sh gives one.
#include "bench/goalreport.h"
#include "bench/processcputime.h"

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
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto windowDeadline = 60s;
// Start-up is over once no program used more than `quietUse` in a `quietPeriod`...
constexpr auto quietPeriod = 500ms;
constexpr auto quietUse = 1ms;
constexpr auto quietDeadline = 30s;
// ... and the indicator has had its first probe result (10 s after its start) and shows it.
constexpr auto firstResult = 11s;

struct Program {
    const char* name;
    // The title of its window, to find it on the desktop.
    std::string title;
    std::vector<std::string> command;
    pid_t pid = -1;
    // Reaped already: its process id may belong to another process by now.
    bool ended = false;
};

// Starts `command` with `folder` as its current directory.
pid_t Launch(const std::vector<std::string>& command, const std::filesystem::path& folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        if (chdir(folder.c_str()) == 0) {
            execvp(arguments[0], arguments.data());
        }
        std::perror(arguments[0]);
        _exit(127);
    }
    return pid;
}

// Resident memory in kB: private (anonymous) and file-backed.
struct Memory {
    long anonymous = 0;
    long files = 0;
};

Memory ResidentMemory(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = 0;
    Memory memory;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string name;
        long kilobytes = 0;
        fields >> name >> kilobytes;
        if (name == "Rss:") {
            rss = kilobytes;
        } else if (name == "Anonymous:") {
            memory.anonymous = kilobytes;
        }
    }
    memory.files = rss - memory.anonymous;
    return memory;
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

// Whether the window manager manages a window with the title.
bool HasManagedWindow(Display* display, const std::string& title) {
    for (const unsigned long window :
         Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        char* name = nullptr;
        const bool match =
            XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
        XFree(name);
        if (match) {
            return true;
        }
    }
    return false;
}

bool Running(Program& program) {
    program.ended = program.ended || waitpid(program.pid, nullptr, WNOHANG) != 0;
    return !program.ended;
}

bool WaitForWindow(Display* display, Program& program) {
    const auto deadline = Clock::now() + windowDeadline;
    while (!HasManagedWindow(display, program.title)) {
        if (!Running(program) || Clock::now() > deadline) {
            std::fprintf(stderr, "%s showed no window\n", program.name);
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

void Stop(Program& program) {
    if (program.pid > 0 && Running(program)) {
        kill(program.pid, SIGTERM);
        waitpid(program.pid, nullptr, 0);
        program.ended = true;
    }
}

std::vector<std::chrono::nanoseconds> CpuTimes(const std::vector<Program>& programs) {
    std::vector<std::chrono::nanoseconds> times;
    for (const Program& program : programs) {
        times.push_back(CpuTime(program.pid).value_or(std::chrono::nanoseconds::zero()));
    }
    return times;
}

// Waits for the start-up work of all to end, so that it does not count as steady-state time.
void WaitUntilQuiet(const std::vector<Program>& programs, Clock::time_point notBefore) {
    const auto deadline = Clock::now() + quietDeadline;
    auto before = CpuTimes(programs);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(quietPeriod);
        const auto now = CpuTimes(programs);
        bool quiet = Clock::now() >= notBefore;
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

std::string Ratio(double value, double base, const char* baseName) {
    if (base <= 0) {
        return std::string("n/a: ") + baseName + " used none";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f x %s", value / base, baseName);
    return text;
}

// The programs' processor times, each as a ratio of the baseline's and of the peer's.
void PrintCpu(const std::vector<Program>& programs,
              const std::vector<std::chrono::nanoseconds>& used) {
    const double base = Milliseconds(used[0]);
    const double peer = Milliseconds(used[1]);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double ms = Milliseconds(used[i]);
        std::printf("  %-34s %9.2f ms", programs[i].name, ms);
        if (i > 0) {
            std::printf("   %s", Ratio(ms, base, "baseline").c_str());
        }
        if (i > 1) {
            std::printf(", %s", Ratio(ms, peer, "gifview").c_str());
        }
        if (i > 2) {
            std::printf(", %s", Ratio(ms, Milliseconds(used[2]), "title-bar window").c_str());
        }
        std::printf("\n");
    }
}

void PrintMemory(const std::vector<Program>& programs, const std::vector<Memory>& memory) {
    std::printf("Resident memory (private = anonymous; files = the rest of Rss):\n");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("  %-34s private %6ld kB   files %6ld kB", programs[i].name,
                    memory[i].anonymous, memory[i].files);
        if (i > 0) {
            std::printf("   private %s, files %s",
                        Ratio(memory[i].anonymous, memory[0].anonymous, "baseline").c_str(),
                        Ratio(memory[i].files, memory[0].files, "baseline").c_str());
        }
        if (i > 2) {
            std::printf(
                "; private %s",
                Ratio(memory[i].anonymous, memory[2].anonymous, "title-bar window").c_str());
        }
        std::printf("\n");
    }
}

// The X server of the virtual desktop, started beside this benchmark by the same parent; nothing
// on another desktop, whose server this benchmark cannot tell apart.
std::optional<pid_t> XServerBeside() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // "PID (COMMAND) STATE PPID ...": the command may hold spaces, so it ends at the last ')'.
        const auto commandEnd = line.rfind(')');
        const auto commandStart = line.find('(');
        if (commandEnd == std::string::npos || commandStart == std::string::npos ||
            line.substr(commandStart + 1, commandEnd - commandStart - 1) != "Xvfb") {
            continue;
        }
        std::istringstream rest(line.substr(commandEnd + 1));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getppid()) {
            return static_cast<pid_t>(std::stoi(line));
        }
    }
    return std::nullopt;
}

struct AloneCost {
    std::chrono::nanoseconds own{};
    std::optional<std::chrono::nanoseconds> xServer;
};

// `program`'s processor time over `seconds` while every other program is stopped, and the X
// server's over the same window: with no other client drawing, the server works for it alone.
AloneCost MeasureAlone(std::vector<Program>& programs, std::size_t alone, int seconds,
                       std::optional<pid_t> xServer) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (i != alone) {
            kill(programs[i].pid, SIGSTOP);
        }
    }
    // What the stopped ones asked of the server just before is done by now.
    std::this_thread::sleep_for(quietPeriod);
    const auto ownBefore = CpuTime(programs[alone].pid);
    const auto serverBefore = xServer ? CpuTime(*xServer) : std::nullopt;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto ownAfter = CpuTime(programs[alone].pid);
    const auto serverAfter = xServer ? CpuTime(*xServer) : std::nullopt;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (i != alone) {
            kill(programs[i].pid, SIGCONT);
        }
    }
    AloneCost cost;
    if (ownBefore && ownAfter) {
        cost.own = *ownAfter - *ownBefore;
    }
    if (serverBefore && serverAfter) {
        cost.xServer = *serverAfter - *serverBefore;
    }
    return cost;
}

void PrintAlone(const char* name, const AloneCost& cost) {
    std::printf("  %-34s own %9.2f ms", name, Milliseconds(cost.own));
    if (cost.xServer) {
        std::printf("   X server %9.2f ms   together %9.2f ms", Milliseconds(*cost.xServer),
                    Milliseconds(cost.own + *cost.xServer));
    }
    std::printf("\n");
}

// The indicator's command: with a resolver of its own whose hosts file alone answers, and names
// the reference host, so that it shows the locked state whatever the network does.
std::vector<std::string> IndicatorCommand(const std::filesystem::path& folder) {
    std::ofstream(folder / "hosts") << QUORVEL_REFERENCE_HOST << " reference.quorvel.bench\n";
    std::ofstream(folder / "nsswitch.conf") << "hosts: files\n";
    std::ofstream(folder / "resolv.conf") << "# No name server: the hosts file answers.\n";
    return {WITH_PRIVATE_RESOLVER, folder.string(), (folder / "quorvel").string()};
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

    // A window listed by the window manager may be gone by the time its name is read (the
    // warm-up window's, just stopped): such a read fails, and must not end the benchmark.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    // The indicator writes its settings beside itself and looks its pictures up in its current
    // folder: a folder of its own keeps the build tree clean and every run a first run.
    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    if (mkdtemp(folderTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    std::filesystem::copy_file(QUORVEL_EXECUTABLE, folder / "quorvel");
    for (const char* picture : {"initial.gif", "lockanim.gif", "unlocked.gif"}) {
        std::filesystem::copy_file(std::filesystem::path(QUORVEL_PICTURES) / picture,
                                   folder / picture);
    }

    // In this order: the baseline, the peer, the title-bar window, the indicator.
    constexpr std::size_t baselineIndex = 0;
    constexpr std::size_t peerIndex = 1;
    constexpr std::size_t indicatorIndex = 3;
    std::vector<Program> programs{
        {"minimal GTK 3 window (baseline)", "Minimal", {MINIMAL_WINDOW_EXECUTABLE}},
        {"gifview lockanim.gif (peer)", "gifview: lockanim.gif", {"gifview", "-a", "lockanim.gif"}},
        {"minimal window with title bar",
         "Minimal, title bar",
         {MINIMAL_WINDOW_EXECUTABLE, "--title-bar"}},
        {"quorvel, locked", "Hestrak", IndicatorCommand(folder)}};
    // A first toolkit program warms the session up (caches, the window manager's state); then
    // the others start one after the other.
    Program warmUp{"warm-up window", "Minimal", {MINIMAL_WINDOW_EXECUTABLE}};
    warmUp.pid = Launch(warmUp.command, folder);
    bool shown = WaitForWindow(display, warmUp);
    Stop(warmUp);
    for (Program& program : programs) {
        program.pid = shown ? Launch(program.command, folder) : -1;
        shown = shown && WaitForWindow(display, program);
    }
    const auto indicatorStarted = Clock::now();

    int result = 1;
    if (shown) {
        WaitUntilQuiet(programs, indicatorStarted + firstResult);
        const auto start = CpuTimes(programs);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const auto end = CpuTimes(programs);
        std::vector<Memory> memory;
        for (const Program& program : programs) {
            memory.push_back(ResidentMemory(program.pid));
        }
        bool survived = true;
        for (Program& program : programs) {
            survived = Running(program) && survived;
        }
        if (survived) {
            std::printf("Processor time to start and show the window:\n");
            PrintCpu(programs, start);
            std::printf("Processor time over %d s, the indicator locked:\n", seconds);
            std::vector<std::chrono::nanoseconds> used;
            for (std::size_t i = 0; i < programs.size(); ++i) {
                used.push_back(end[i] - start[i]);
            }
            PrintCpu(programs, used);
            PrintMemory(programs, memory);

            const std::optional<pid_t> xServer = XServerBeside();
            std::printf("Processor time over %d s, each alone on the desktop%s:\n", seconds,
                        xServer ? ", with the X server's share" : " (X server not found)");
            const AloneCost peer = MeasureAlone(programs, peerIndex, seconds, xServer);
            PrintAlone(programs[peerIndex].name, peer);
            const AloneCost indicator = MeasureAlone(programs, indicatorIndex, seconds, xServer);
            PrintAlone(programs[indicatorIndex].name, indicator);

            std::printf("Goals:\n");
            PrintGoal("indicator / gifview, own processor time", Milliseconds(indicator.own),
                      Milliseconds(peer.own), 1.0);
            if (peer.xServer && indicator.xServer) {
                PrintGoal("indicator / gifview, own + X server's processor time",
                          Milliseconds(indicator.own + *indicator.xServer),
                          Milliseconds(peer.own + *peer.xServer), 1.0);
            }
            PrintGoal("indicator / minimal window, private memory",
                      static_cast<double>(memory[indicatorIndex].anonymous),
                      static_cast<double>(memory[baselineIndex].anonymous), 1.1);
            result = 0;
        } else {
            std::fprintf(stderr, "a program ended while it was measured\n");
        }
    }

    for (Program& program : programs) {
        Stop(program);
    }
    std::filesystem::remove_all(folder);
    XCloseDisplay(display);
    return result;
}
