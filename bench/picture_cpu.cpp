// What playing an animation costs: the processor time of the same animated GIF played for 20
// seconds in quorvel-picture, in gifview (gifsicle's viewer) and in a plain GtkImage window, each
// counted with the X server's own time over the same period (a player can move its work into the
// server), and the resident memory of each. Two animations: 120 full frames of 240 x 240 at 20
// frames a second (every pixel changes every frame), and small patches moving across a still
// picture (the shape of most animations once an optimiser has cropped their frames).
// Then the viewer at rest, showing a 1 x 1 still picture, beside an idle GTK window.
// Goals, each printed beside its figure:
// - quorvel-picture below gifview's processor time and at most 0.4 of GtkImage's;
// - at rest, at most 1.1 times an idle GTK window's resident memory;
// - what it holds itself (anonymous memory) beyond itself at rest, over the frames' pixels at
//   one byte each plus one offscreen buffer: at most 1.1 while it animates, 1.25 at its peak.
//
// Usage: quorvel_picture_cpu_bench [SECONDS]   (20 by default)
// It needs an X display with a window manager; scripts/with-virtual-desktop.sh gives one.
#include "bench/goalreport.h"
#include "bench/processcputime.h"
#include "bench/xserverprocess.h"
#include "tests/support/giflibmemory.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto warmUp = 3s;
// The place of frame `index` on the logical screen.
struct FrameArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct AnimationShape {
    const char* name;
    int screenWidth;
    int screenHeight;
    int frameCount;
    FrameArea (*area)(const AnimationShape& shape, int index);
};

FrameArea WholeScreen(const AnimationShape& shape, int) {
    return {0, 0, shape.screenWidth, shape.screenHeight};
}

// A full first frame, then patches of 80 x 60 that move across it.
FrameArea MovingPatch(const AnimationShape& shape, int index) {
    constexpr int patchWidth = 80;
    constexpr int patchHeight = 60;
    if (index == 0) {
        return WholeScreen(shape, index);
    }
    return {(index * 13) % (shape.screenWidth - patchWidth),
            (index * 7) % (shape.screenHeight - patchHeight), patchWidth, patchHeight};
}

constexpr AnimationShape fullFrames{"120 full frames of 240 x 240", 240, 240, 120, WholeScreen};
constexpr AnimationShape movingPatches{"150 frames, 80 x 60 patches on 320 x 240", 320, 240, 150,
                                       MovingPatch};

struct Animation {
    std::vector<GifByteType> bytes;
    // The frames' pixels at one byte each.
    std::size_t framePixels = 0;
};

// The animation of `shape` at 20 frames a second, looping for ever, every pixel of a frame new.
Animation MakeAnimation(const AnimationShape& shape) {
    Animation animation;
    int error = 0;
    GifFileType* gif = testsupport::OpenGifWriter(animation.bytes, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>((i * 3) & 0xFF),
                          static_cast<GifByteType>(255 - i)};
    }
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, shape.screenWidth, shape.screenHeight, 8, 0, map);
    const char loop[] = "NETSCAPE2.0";
    const GifByteType forever[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, loop);
    EGifPutExtensionBlock(gif, 3, forever);
    EGifPutExtensionTrailer(gif);
    std::vector<GifPixelType> row(static_cast<std::size_t>(shape.screenWidth));
    for (int frame = 0; frame < shape.frameCount; ++frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = 5;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE,
                         static_cast<int>(EGifGCBToExtension(&control, extension)), extension);
        const FrameArea area = shape.area(shape, frame);
        EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                row[static_cast<std::size_t>(x)] =
                    static_cast<GifPixelType>((x * x + y * 3 + frame * 5) & 0xFF);
            }
            EGifPutLine(gif, row.data(), area.width);
        }
        animation.framePixels += static_cast<std::size_t>(area.width) * area.height;
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return animation;
}

// Kilobytes of a field of /proc/PID/status (VmHWM: the peak resident set).
long StatusKilobytes(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field) + 1);
        }
    }
    return -1;
}

struct Measure {
    double ownSeconds = 0;
    double serverSeconds = 0;
    // While it plays (the means of the samples): the whole resident set, and its anonymous part
    // (heap, stacks: what the program itself holds, not the pages of the libraries it shares).
    long residentKilobytes = 0;
    long anonymousKilobytes = 0;
    // Since its start, the load included: the resident set's peak as the kernel keeps it, and
    // the anonymous part's, which has no peak of its own in /proc: sampled.
    long peakKilobytes = 0;
    long peakAnonymousKilobytes = 0;
    bool ok = false;

    double Seconds() const { return ownSeconds + serverSeconds; }
};

Measure Play(const char* name, const std::vector<std::string>& command, pid_t xServer,
             std::chrono::seconds period) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> arguments;
        for (const std::string& argument : command) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        std::perror(arguments[0]);
        _exit(127);
    }
    Measure measure;
    // Often during the start, so that the peak of the load is seen.
    const auto warmUpEnd = std::chrono::steady_clock::now() + warmUp;
    while (std::chrono::steady_clock::now() < warmUpEnd) {
        measure.peakAnonymousKilobytes =
            std::max(measure.peakAnonymousKilobytes, StatusKilobytes(pid, "RssAnon:"));
        std::this_thread::sleep_for(5ms);
    }
    const auto player0 = CpuTime(pid);
    const auto server0 = CpuTime(xServer);
    long residentSum = 0;
    long anonymousSum = 0;
    long samples = 0;
    const auto end = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < end) {
        const long anonymous = StatusKilobytes(pid, "RssAnon:");
        measure.peakAnonymousKilobytes = std::max(measure.peakAnonymousKilobytes, anonymous);
        anonymousSum += anonymous;
        residentSum += StatusKilobytes(pid, "VmRSS:");
        ++samples;
        std::this_thread::sleep_for(100ms);
    }
    const auto player1 = CpuTime(pid);
    const auto server1 = CpuTime(xServer);
    measure.residentKilobytes = samples > 0 ? residentSum / samples : 0;
    measure.anonymousKilobytes = samples > 0 ? anonymousSum / samples : 0;
    measure.peakKilobytes = StatusKilobytes(pid, "VmHWM:");
    if (player0 && player1 && server0 && server1 && waitpid(pid, nullptr, WNOHANG) == 0) {
        measure.serverSeconds = std::chrono::duration<double>(*server1 - *server0).count();
        measure.ownSeconds = std::chrono::duration<double>(*player1 - *player0).count();
        measure.ok = true;
    } else {
        std::fprintf(stderr, "%s did not run the whole period\n", name);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("  %-30s %7.3f s own + %6.3f s X server; KiB resident %6ld (peak %6ld), "
                "anonymous %6ld (peak %6ld)\n",
                name, measure.ownSeconds, measure.serverSeconds, measure.residentKilobytes,
                measure.peakKilobytes, measure.anonymousKilobytes, measure.peakAnonymousKilobytes);
    return measure;
}

// A 1 x 1 still GIF: quorvel-picture showing it is the same window at rest.
std::vector<GifByteType> StillPixel() {
    return {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0,    0, 255, 255,
            255, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, 0x3B};
}

void WriteFile(const std::string& path, const std::vector<GifByteType>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// What playing `shape` costs in the viewer and its two peers, each figure beside its goal;
// false when a player did not run the whole period.
bool PlayAnimation(const AnimationShape& shape, const fs::path& folder, const Measure& viewerAtRest,
                   pid_t xServer, std::chrono::seconds period) {
    const Animation animation = MakeAnimation(shape);
    const std::string gif = (folder / "animation.gif").string();
    WriteFile(gif, animation.bytes);
    std::printf("\n%s at 20 frames a second, %lld s each:\n", shape.name,
                static_cast<long long>(period.count()));
    const Measure ours =
        Play("quorvel-picture", {QUORVEL_PICTURE_EXECUTABLE, gif}, xServer, period);
    const Measure gifview = Play("gifview", {"gifview", "-a", gif}, xServer, period);
    const Measure gtkImage = Play("GtkImage", {GTKIMAGE_PLAYER_EXECUTABLE, gif}, xServer, period);
    if (!ours.ok || !gifview.ok || !gtkImage.ok) {
        return false;
    }
    const double ownKilobytes = (static_cast<double>(animation.framePixels) +
                                 4.0 * shape.screenWidth * shape.screenHeight) /
                                1024.0;
    std::printf("Goals (frames at one byte a pixel and one buffer: %.0f KiB):\n", ownKilobytes);
    PrintGoal("viewer / gifview, own + X server's processor time", ours.Seconds(),
              gifview.Seconds(), 1.0, GoalBound::Below);
    PrintGoal("viewer / GtkImage, own + X server's processor time", ours.Seconds(),
              gtkImage.Seconds(), 0.4);
    PrintGoal("memory beyond the viewer at rest / frames, animating",
              static_cast<double>(ours.anonymousKilobytes - viewerAtRest.anonymousKilobytes),
              ownKilobytes, 1.1);
    const double peakBeyondRest =
        static_cast<double>(ours.peakAnonymousKilobytes - viewerAtRest.peakAnonymousKilobytes);
    PrintGoal("memory beyond the viewer at rest / frames, at peak", peakBeyondRest, ownKilobytes,
              1.25);
    // A file is read whole before its frames are decoded: while they are, it is held too.
    const double fileKilobytes = static_cast<double>(animation.bytes.size()) / 1024.0;
    std::printf("  (the peak over the frames, one buffer and the file's %.0f KiB read whole "
                "while they are decoded: %.2f)\n",
                fileKilobytes, peakBeyondRest / (ownKilobytes + fileKilobytes));
    std::printf(
        "  (the whole resident set beyond the viewer at rest / frames: %.2f animating, "
        "%.2f at peak)\n",
        static_cast<double>(ours.residentKilobytes - viewerAtRest.residentKilobytes) / ownKilobytes,
        static_cast<double>(ours.peakKilobytes - viewerAtRest.peakKilobytes) / ownKilobytes);
    std::printf("  (own processor time alone: %.2f x gifview, %.2f x GtkImage)\n",
                ours.ownSeconds / gifview.ownSeconds, ours.ownSeconds / gtkImage.ownSeconds);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Each line as it is measured, even into a file: a run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::chrono::seconds period(argc > 1 ? std::atoi(argv[1]) : 20);
    const std::optional<pid_t> xServer = XServerOfDisplay();
    if (!xServer) {
        std::fprintf(stderr,
                     "no Xvfb serves DISPLAY; run through scripts/with-virtual-desktop.sh\n");
        return 1;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("quorvel-picture-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string still = (folder / "still.gif").string();
    WriteFile(still, StillPixel());

    // The first client of a fresh X server makes it set up its GL (and pulls the software
    // renderer into that client): done here by a window that is not measured.
    std::printf("warming up the X server:\n");
    Play("(warm-up)", {MINIMAL_WINDOW_EXECUTABLE}, *xServer, 1s);
    std::printf("At rest, %lld s each:\n", static_cast<long long>(period.count()));
    const Measure idle = Play("idle GTK window", {MINIMAL_WINDOW_EXECUTABLE}, *xServer, period);
    const Measure idleTitleBar = Play("idle GTK window, title bar",
                                      {MINIMAL_WINDOW_EXECUTABLE, "--title-bar"}, *xServer, period);
    const Measure ourIdle =
        Play("quorvel-picture, 1 x 1 still", {QUORVEL_PICTURE_EXECUTABLE, still}, *xServer, period);
    bool ok = idle.ok && idleTitleBar.ok && ourIdle.ok;
    if (ok) {
        std::printf("Goals:\n");
        PrintGoal("viewer at rest / idle GTK window, resident memory",
                  static_cast<double>(ourIdle.residentKilobytes),
                  static_cast<double>(idle.residentKilobytes), 1.1);
        std::printf("  (the idle window with a title bar like the viewer's: %.2f x the idle "
                    "window; the viewer at rest %.2f x that)\n",
                    static_cast<double>(idleTitleBar.residentKilobytes) /
                        static_cast<double>(idle.residentKilobytes),
                    static_cast<double>(ourIdle.residentKilobytes) /
                        static_cast<double>(idleTitleBar.residentKilobytes));
    }
    for (const AnimationShape& shape : {fullFrames, movingPatches}) {
        ok = ok && PlayAnimation(shape, folder, ourIdle, *xServer, period);
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
