// What the indicator costs while it shows the locked state, beside gifview (gifsicle's viewer)
// playing the same "lockanim.gif" on the same desktop, in one run:
// - Rounds: in each, the indicator and gifview each run alone on the desktop (every other program
//   stopped) for SECONDS, the order alternating from round to round so that neither always
//   follows the other. Each stretch measures the program's own processor time (all threads) and
//   the X server's over the same time: with no other client drawing, the server works for it
//   alone, and what the user's machine pays is both together. Printed per round, and as ranges
//   (least to most over the rounds) of the indicator's time over gifview's of the same round.
// - Wake-ups: each thread's voluntary context switches (/proc/PID/task/TID/status) over those
//   stretches, per frame of the animation (its frames by its own delays, over the stretch).
// - System calls: then one more stretch each, alone, with strace attached to every thread
//   (strace -ff: a trace file per thread, so a thread started meanwhile counts too and none is
//   mixed with another; perf stat --per-thread adds a finished thread's calls to the thread that
//   started it). strace slows what it traces, so this stretch is kept apart from the timed
//   ones; it counts calls, not time. Over the same stretch the X server's damage reports count
//   the frames each program really put on the screen.
// - Memory: the private (anonymous) and file-backed resident memory (/proc/PID/smaps_rollup)
//   of both, of a minimal GTK 3 window of the same size (the baseline: what the toolkit itself
//   costs) and of the same window with a title bar like the indicator's.
// Goals, printed beside the figures: the indicator's own processor time at most 1.7 times
// gifview's and with the X server's at most 1.2 times, when the GUI thread paints through the
// toolkit's window; at most 1.3 and 1.0 times when the worker puts the image itself over an X
// connection of its own; its private memory at most 1.04 times that of the window with the
// title bar.
//
// The locked state needs the reference host to resolve: quorvel runs with a resolver of its own
// (scripts/with-private-resolver.sh) whose hosts file names the reference address, so it needs no
// network and asks none.
//
// Usage: quorvel_indicator_bench [SECONDS [ROUNDS]]   (10 s a stretch, made whole loops of the
// animation, and 5 rounds by default: about two and a half minutes in all). It needs an X display
// with a window manager and strace; scripts/with-virtual-desktop.sh gives the display.
#include "bench/goalreport.h"
#include "bench/paintedframes.h"
#include "bench/processcputime.h"
#include "bench/systemcalls.h"
#include "bench/threadactivity.h"
#include "bench/xserverprocess.h"
#include "tests/support/giflibmemory.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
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

// The window with the title that the window manager manages, if any.
std::optional<Window> ManagedWindow(Display* display, const std::string& title) {
    for (const unsigned long window :
         Cardinals(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        char* name = nullptr;
        const bool match =
            XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
        XFree(name);
        if (match) {
            return window;
        }
    }
    return std::nullopt;
}

bool Running(Program& program) {
    program.ended = program.ended || waitpid(program.pid, nullptr, WNOHANG) != 0;
    return !program.ended;
}

bool WaitForWindow(Display* display, Program& program) {
    const auto deadline = Clock::now() + windowDeadline;
    while (!ManagedWindow(display, program.title)) {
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

// How often an animation shows a frame: its frames over the length of one loop, by its own
// delays. Frames per stretch by this, not by what each program drew, so that per-frame figures
// of both programs share one denominator.
struct AnimationTiming {
    int frames = 0;
    double loopSeconds = 0;

    double FramesIn(double seconds) const { return seconds * frames / loopSeconds; }

    // The whole loops nearest to `seconds` (one at least): a stretch of whole loops shows every
    // frame as often as the next one, whatever frame it starts at. Over a few seconds, where a
    // loop starts would otherwise weigh: lockanim holds its first frame for 1.5 s of its 1.82.
    Clock::duration WholeLoops(int seconds) const {
        const double loops = std::max(1.0, std::round(seconds / loopSeconds));
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(loops * loopSeconds));
    }
};

std::optional<AnimationTiming> TimingOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::vector<GifByteType> bytes{std::istreambuf_iterator<char>(stream),
                                         std::istreambuf_iterator<char>()};
    const testsupport::GifHandle gif = testsupport::SlurpGif(bytes);
    if (gif == nullptr) {
        return std::nullopt;
    }
    AnimationTiming timing{gif->ImageCount, 0};
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            timing.loopSeconds += control.DelayTime / 100.0;
        }
    }
    if (timing.frames == 0 || timing.loopSeconds <= 0) {
        return std::nullopt;
    }
    return timing;
}

// Leaves program `alone` running on the desktop and every other one stopped, and waits until
// what the others asked of the X server just before is done, and the one resumed has caught up.
void RunAlone(std::vector<Program>& programs, std::size_t alone) {
    kill(programs[alone].pid, SIGCONT);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (i != alone) {
            kill(programs[i].pid, SIGSTOP);
        }
    }
    std::this_thread::sleep_for(quietPeriod);
}

void ResumeAll(const std::vector<Program>& programs) {
    for (const Program& program : programs) {
        kill(program.pid, SIGCONT);
    }
}

// One program alone for a stretch of time.
struct Stretch {
    std::chrono::nanoseconds own{};
    std::chrono::nanoseconds xServer{};
    double seconds = 0;
    std::map<std::string, ThreadUse> threads;
};

// How often the threads are read during a stretch, so that a thread that ends in it is lost only
// after its last reading.
constexpr auto threadSampling = 500ms;

Stretch MeasureAlone(std::vector<Program>& programs, std::size_t alone, pid_t xServer,
                     Clock::duration length) {
    RunAlone(programs, alone);
    const pid_t pid = programs[alone].pid;
    ThreadActivity threads(pid);
    const auto start = Clock::now();
    const auto ownBefore = CpuTime(pid);
    const auto serverBefore = CpuTime(xServer);
    const auto end = start + length;
    while (Clock::now() < end) {
        std::this_thread::sleep_until(std::min(end, Clock::now() + threadSampling));
        threads.Sample();
    }
    const auto ownAfter = CpuTime(pid);
    const auto serverAfter = CpuTime(xServer);
    Stretch stretch;
    stretch.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (ownBefore && ownAfter && serverBefore && serverAfter) {
        stretch.own = *ownAfter - *ownBefore;
        stretch.xServer = *serverAfter - *serverBefore;
    }
    stretch.threads = threads.ByRole();
    return stretch;
}

// One program alone with strace on its threads and the X server's damage reports on its window.
struct CountedStretch {
    std::optional<std::map<std::string, ThreadCalls>> calls;
    long framesPainted = 0;
    double seconds = 0;
};

CountedStretch CountAlone(Display* display, std::vector<Program>& programs, std::size_t alone,
                          const std::filesystem::path& folder, Clock::duration length) {
    RunAlone(programs, alone);
    CountedStretch counted;
    const std::optional<Window> window = ManagedWindow(display, programs[alone].title);
    if (!window) {
        return counted;
    }
    PaintedFrames painted(display, *window);
    const auto start = Clock::now();
    SystemCallTrace trace(programs[alone].pid, folder);
    counted.framesPainted = painted.CountUntil(start + length);
    counted.calls = trace.Finish();
    counted.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return counted;
}

// "least-most (all pooled)": a figure's range over the rounds and the figure of all as one.
std::string RangeText(const std::vector<double>& values, double pooled) {
    if (values.empty()) {
        return "n/a";
    }
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-%.2f (all %.2f)", *least, *most, pooled);
    return text;
}

// Each thread role's wake-ups and processor time per frame: the ranges over the stretches.
void PrintThreads(const char* name, const std::vector<Stretch>& stretches,
                  const AnimationTiming& timing) {
    std::set<std::string> roles;
    double frames = 0;
    for (const Stretch& stretch : stretches) {
        frames += timing.FramesIn(stretch.seconds);
        for (const auto& [role, use] : stretch.threads) {
            roles.insert(role);
        }
    }
    for (const std::string& role : roles) {
        std::vector<double> wakeups;
        std::vector<double> microseconds;
        ThreadUse total;
        for (const Stretch& stretch : stretches) {
            const auto found = stretch.threads.find(role);
            const ThreadUse use = found == stretch.threads.end() ? ThreadUse{} : found->second;
            total.wakeups += use.wakeups;
            total.processorTime += use.processorTime;
            const double stretchFrames = timing.FramesIn(stretch.seconds);
            wakeups.push_back(static_cast<double>(use.wakeups) / stretchFrames);
            microseconds.push_back(Milliseconds(use.processorTime) * 1000 / stretchFrames);
        }
        std::printf(
            "  %-8s %-22s wake-ups %-24s processor us %s\n", name, role.c_str(),
            RangeText(wakeups, static_cast<double>(total.wakeups) / frames).c_str(),
            RangeText(microseconds, Milliseconds(total.processorTime) * 1000 / frames).c_str());
    }
}

// Each thread role's system calls per frame, with the calls it makes most.
void PrintCalls(const char* name, const CountedStretch& counted, const AnimationTiming& timing) {
    if (!counted.calls) {
        std::printf("  %-8s not counted: strace traced no thread (is it installed?)\n", name);
        return;
    }
    const double frames = timing.FramesIn(counted.seconds);
    constexpr std::size_t shownCalls = 5;
    for (const auto& [role, calls] : *counted.calls) {
        std::printf("  %-8s %-22s %5.1f:", name, role.c_str(),
                    static_cast<double>(calls.total) / frames);
        std::vector<std::pair<std::string, CallCount>> often(calls.byName.begin(),
                                                             calls.byName.end());
        std::sort(often.begin(), often.end(),
                  [](const auto& a, const auto& b) { return a.second.calls > b.second.calls; });
        for (std::size_t i = 0; i < often.size() && i < shownCalls; ++i) {
            std::printf(" %s %.1f", often[i].first.c_str(),
                        static_cast<double>(often[i].second.calls) / frames);
            if (often[i].second.failed > 0) {
                std::printf(" (%.1f failed)", static_cast<double>(often[i].second.failed) / frames);
            }
        }
        std::printf("\n");
    }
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
    // Each line as it is measured, even into a file: a run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (argc > 3 || seconds <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [SECONDS [ROUNDS]]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    const std::optional<pid_t> xServer = XServerOfDisplay();
    if (display == nullptr || !xServer) {
        std::fprintf(stderr,
                     "%s: no X display served by Xvfb; run it under "
                     "scripts/with-virtual-desktop.sh\n",
                     argv[0]);
        return 1;
    }
    const std::optional<AnimationTiming> timing =
        TimingOf(std::filesystem::path(QUORVEL_PICTURES) / "lockanim.gif");
    if (!timing) {
        std::fprintf(stderr, "%s: lockanim.gif has no frames or no delays\n", argv[0]);
        return 1;
    }
    const Clock::duration stretchLength = timing->WholeLoops(seconds);
    const double stretchSeconds = std::chrono::duration<double>(stretchLength).count();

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
    constexpr std::size_t titleBarIndex = 2;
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
        std::printf("Processor time to start and show the window:\n");
        PrintCpu(programs, CpuTimes(programs));
        std::printf("lockanim.gif: %d frames a loop of %.2f s, %.2f frames a second\n",
                    timing->frames, timing->loopSeconds, timing->FramesIn(1));

        std::printf(
            "\nRounds: each program alone on the desktop for %.2f s (whole loops), the order "
            "alternating (processor time in ms):\n",
            stretchSeconds);
        std::vector<Stretch> indicator;
        std::vector<Stretch> peer;
        std::vector<double> ownRatios;
        std::vector<double> withServerRatios;
        for (int round = 0; round < rounds; ++round) {
            const bool indicatorFirst = round % 2 == 0;
            for (const std::size_t alone :
                 indicatorFirst ? std::vector<std::size_t>{indicatorIndex, peerIndex}
                                : std::vector<std::size_t>{peerIndex, indicatorIndex}) {
                (alone == indicatorIndex ? indicator : peer)
                    .push_back(MeasureAlone(programs, alone, *xServer, stretchLength));
            }
            const Stretch& ours = indicator.back();
            const Stretch& theirs = peer.back();
            ownRatios.push_back(Milliseconds(ours.own) / Milliseconds(theirs.own));
            withServerRatios.push_back(Milliseconds(ours.own + ours.xServer) /
                                       Milliseconds(theirs.own + theirs.xServer));
            std::printf("  round %d (%s first): quorvel own %7.1f + X %7.1f; gifview own %7.1f + "
                        "X %7.1f; quorvel / gifview %.2f own, %.2f with X\n",
                        round + 1, indicatorFirst ? "quorvel" : "gifview", Milliseconds(ours.own),
                        Milliseconds(ours.xServer), Milliseconds(theirs.own),
                        Milliseconds(theirs.xServer), ownRatios.back(), withServerRatios.back());
        }
        std::chrono::nanoseconds indicatorOwn{}, indicatorServer{}, peerOwn{}, peerServer{};
        double indicatorFrames = 0;
        double peerFrames = 0;
        for (int round = 0; round < rounds; ++round) {
            indicatorOwn += indicator[round].own;
            indicatorServer += indicator[round].xServer;
            indicatorFrames += timing->FramesIn(indicator[round].seconds);
            peerOwn += peer[round].own;
            peerServer += peer[round].xServer;
            peerFrames += timing->FramesIn(peer[round].seconds);
        }
        const double ownPooled = Milliseconds(indicatorOwn) / Milliseconds(peerOwn);
        const double withServerPooled =
            Milliseconds(indicatorOwn + indicatorServer) / Milliseconds(peerOwn + peerServer);
        std::printf("  quorvel / gifview, own processor time:        %s\n",
                    RangeText(ownRatios, ownPooled).c_str());
        std::printf("  quorvel / gifview, own + X server's:          %s\n",
                    RangeText(withServerRatios, withServerPooled).c_str());
        std::printf(
            "  per frame: quorvel %.0f us own + %.0f us X; gifview %.0f us own + %.0f us X\n",
            1000 * Milliseconds(indicatorOwn) / indicatorFrames,
            1000 * Milliseconds(indicatorServer) / indicatorFrames,
            1000 * Milliseconds(peerOwn) / peerFrames,
            1000 * Milliseconds(peerServer) / peerFrames);

        std::printf("\nPer frame, by thread, over the rounds: wake-ups (voluntary context "
                    "switches) and processor time:\n");
        PrintThreads("quorvel", indicator, *timing);
        PrintThreads("gifview", peer, *timing);

        std::vector<Memory> memory;
        for (const Program& program : programs) {
            memory.push_back(ResidentMemory(program.pid));
        }
        std::printf("\n");
        PrintMemory(programs, memory);

        std::printf("\nSystem calls per frame, by thread, with the most frequent (strace, %.2f s "
                    "each alone):\n",
                    stretchSeconds);
        const CountedStretch indicatorCalls =
            CountAlone(display, programs, indicatorIndex, folder, stretchLength);
        const CountedStretch peerCalls =
            CountAlone(display, programs, peerIndex, folder, stretchLength);
        ResumeAll(programs);
        PrintCalls("quorvel", indicatorCalls, *timing);
        PrintCalls("gifview", peerCalls, *timing);
        std::printf("Frames put on the screen a second (the X server's damage reports, same "
                    "stretch): quorvel %.2f, gifview %.2f; the animation's delays: %.2f\n",
                    static_cast<double>(indicatorCalls.framesPainted) / indicatorCalls.seconds,
                    static_cast<double>(peerCalls.framesPainted) / peerCalls.seconds,
                    timing->FramesIn(1));

        bool survived = true;
        for (Program& program : programs) {
            survived = Running(program) && survived;
        }
        if (survived) {
            std::printf("\nGoals (ranges over %d rounds):\n", rounds);
            PrintGoalOverRounds("own processor time / gifview's, toolkit paint path", ownRatios,
                                ownPooled, 1.7);
            PrintGoalOverRounds("own + X server's / gifview's, toolkit paint path",
                                withServerRatios, withServerPooled, 1.2);
            PrintGoalOverRounds("own processor time / gifview's, worker puts the image", ownRatios,
                                ownPooled, 1.3);
            PrintGoalOverRounds("own + X server's / gifview's, worker puts the image",
                                withServerRatios, withServerPooled, 1.0);
            PrintGoal("private memory / minimal window with a title bar's",
                      static_cast<double>(memory[indicatorIndex].anonymous),
                      static_cast<double>(memory[titleBarIndex].anonymous), 1.04);
            std::printf(
                "  (private memory / the plain minimal window's: %s)\n",
                Ratio(memory[indicatorIndex].anonymous, memory[baselineIndex].anonymous, "baseline")
                    .c_str());
            result = 0;
        } else {
            std::fprintf(stderr, "a program ended while it was measured\n");
        }
    }

    if (shown) {
        ResumeAll(programs);
    }
    for (Program& program : programs) {
        Stop(program);
    }
    std::filesystem::remove_all(folder);
    XCloseDisplay(display);
    return result;
}
