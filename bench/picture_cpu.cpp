// What playing an animation costs: the processor time of 20 seconds of the same animated GIF
// in quorvel-picture, in gifview (gifsicle's viewer) and in a plain GtkImage window, each
// counted with the X server's own time over the same period (a player can move its work into
// the server), and the peak resident memory of each beside an idle GTK window's.
// Goals: quorvel-picture below gifview's time and at most 0.4 of GtkImage's; what it holds
// beyond the idle window at most 1.1 times the frames' pixels at one byte each plus one
// offscreen buffer.
//
// Usage: quorvel_picture_cpu_bench [SECONDS]   (20 by default)
// It needs an X display with a window manager; scripts/with-virtual-desktop.sh gives one.
#include "bench/processcputime.h"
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto warmUp = 3s;
constexpr int screenWidth = 320;
constexpr int screenHeight = 240;
constexpr int frameCount = 150;
constexpr int patchWidth = 80;
constexpr int patchHeight = 60;

struct Animation {
    std::vector<GifByteType> bytes;
    // The frames' pixels at one byte each.
    std::size_t framePixels = 0;
};

// A full first frame, then patches that move across it at 20 frames a second: the shape of
// most animations once an optimiser has cropped their frames.
Animation MakeAnimation() {
    Animation animation;
    int error = 0;
    GifFileType* gif = testsupport::OpenGifWriter(animation.bytes, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>((i * 3) & 0xFF),
                          static_cast<GifByteType>(255 - i)};
    }
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    const char loop[] = "NETSCAPE2.0";
    const GifByteType forever[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, loop);
    EGifPutExtensionBlock(gif, 3, forever);
    EGifPutExtensionTrailer(gif);
    std::vector<GifPixelType> row(screenWidth);
    for (int frame = 0; frame < frameCount; ++frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = 5;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE,
                         static_cast<int>(EGifGCBToExtension(&control, extension)), extension);
        const bool full = frame == 0;
        const int width = full ? screenWidth : patchWidth;
        const int height = full ? screenHeight : patchHeight;
        const int left = full ? 0 : (frame * 13) % (screenWidth - patchWidth);
        const int top = full ? 0 : (frame * 7) % (screenHeight - patchHeight);
        EGifPutImageDesc(gif, left, top, width, height, false, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                row[x] = static_cast<GifPixelType>((x * x + y * 3 + frame * 5) & 0xFF);
            }
            EGifPutLine(gif, row.data(), width);
        }
        animation.framePixels += static_cast<std::size_t>(width) * height;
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

// The X server of $DISPLAY: the Xvfb process that holds the display's listening socket.
std::optional<pid_t> XServerOfDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] != ':') {
        return std::nullopt;
    }
    const std::string socketPath =
        "/tmp/.X11-unix/X" + std::string(display + 1).substr(0, std::strcspn(display + 1, "."));
    std::vector<std::string> inodes;
    std::ifstream unixSockets("/proc/net/unix");
    std::string line;
    while (std::getline(unixSockets, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, path;
        fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> path;
        if (path == socketPath || path == "@" + socketPath) {
            inodes.push_back("socket:[" + inode + "]");
        }
    }
    for (const auto& process : fs::directory_iterator("/proc")) {
        std::ifstream comm(process.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != "Xvfb") {
            continue;
        }
        std::error_code error;
        for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
            const std::string target = fs::read_symlink(fd.path(), error).string();
            for (const std::string& inode : inodes) {
                if (target == inode) {
                    return static_cast<pid_t>(std::stoi(process.path().filename().string()));
                }
            }
        }
    }
    return std::nullopt;
}

struct Measure {
    double seconds = 0;
    double serverSeconds = 0;
    long peakKilobytes = 0;
    long peakAnonymousKilobytes = 0;
    bool ok = false;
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
    std::this_thread::sleep_for(warmUp);
    const auto player0 = CpuTime(pid);
    const auto server0 = CpuTime(xServer);
    // The anonymous part of the resident set (heap, stacks: what the program itself holds,
    // not the pages of shared libraries) has no peak of its own in /proc: sampled.
    const auto end = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < end) {
        measure.peakAnonymousKilobytes =
            std::max(measure.peakAnonymousKilobytes, StatusKilobytes(pid, "RssAnon:"));
        std::this_thread::sleep_for(100ms);
    }
    const auto player1 = CpuTime(pid);
    const auto server1 = CpuTime(xServer);
    measure.peakKilobytes = StatusKilobytes(pid, "VmHWM:");
    if (player0 && player1 && server0 && server1 && waitpid(pid, nullptr, WNOHANG) == 0) {
        measure.serverSeconds = std::chrono::duration<double>(*server1 - *server0).count();
        measure.seconds =
            std::chrono::duration<double>(*player1 - *player0).count() + measure.serverSeconds;
        measure.ok = true;
    } else {
        std::fprintf(stderr, "%s did not run the whole period\n", name);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("  %-18s %7.3f s of processor time (X server %6.3f s), peak resident %6ld KiB, "
                "anonymous %6ld KiB\n",
                name, measure.seconds, measure.serverSeconds, measure.peakKilobytes,
                measure.peakAnonymousKilobytes);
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

} // namespace

int main(int argc, char** argv) {
    const std::chrono::seconds period(argc > 1 ? std::atoi(argv[1]) : 20);
    const std::optional<pid_t> xServer = XServerOfDisplay();
    if (!xServer) {
        std::fprintf(stderr,
                     "no Xvfb serves DISPLAY; run through scripts/with-virtual-desktop.sh\n");
        return 1;
    }
    const Animation animation = MakeAnimation();
    const fs::path folder =
        fs::temp_directory_path() / ("quorvel-picture-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string gif = (folder / "animation.gif").string();
    const std::string still = (folder / "still.gif").string();
    WriteFile(gif, animation.bytes);
    WriteFile(still, StillPixel());

    // The first client of a fresh X server makes it set up its GL (and pulls the software
    // renderer into that client): done here by a window that is not measured.
    std::printf("warming up the X server:\n");
    Play("(warm-up)", {MINIMAL_WINDOW_EXECUTABLE}, *xServer, 1s);
    std::printf("%d frames on a %d x %d screen at 20 frames a second, %lld s each, "
                "player and X server together:\n",
                frameCount, screenWidth, screenHeight, static_cast<long long>(period.count()));
    const Measure ours =
        Play("quorvel-picture", {QUORVEL_PICTURE_EXECUTABLE, gif}, *xServer, period);
    const Measure gifview = Play("gifview", {"gifview", "-a", gif}, *xServer, period);
    const Measure gtkImage = Play("GtkImage", {GTKIMAGE_PLAYER_EXECUTABLE, gif}, *xServer, period);
    const Measure idle = Play("idle GTK window", {MINIMAL_WINDOW_EXECUTABLE}, *xServer, period);
    const Measure ourIdle =
        Play("quorvel-picture, 1 x 1 still", {QUORVEL_PICTURE_EXECUTABLE, still}, *xServer, period);
    fs::remove_all(folder);
    if (!ours.ok || !gifview.ok || !gtkImage.ok || !idle.ok || !ourIdle.ok) {
        return 1;
    }
    const double ownKilobytes =
        (static_cast<double>(animation.framePixels) + 4.0 * screenWidth * screenHeight) / 1024.0;
    std::printf("\nProcessor time, quorvel-picture / gifview (goal: below 1):      %.2f\n",
                ours.seconds / gifview.seconds);
    std::printf("Processor time, quorvel-picture / GtkImage (goal: at most 0.40): %.2f\n",
                ours.seconds / gtkImage.seconds);
    std::printf("Resident memory held beyond an idle window, over the frames at one byte and "
                "one buffer (%.0f KiB; goal: at most 1.10):\n",
                ownKilobytes);
    std::printf("  peak resident, beyond the idle GTK window:                  %.2f\n",
                (ours.peakKilobytes - idle.peakKilobytes) / ownKilobytes);
    std::printf("  peak resident, beyond quorvel-picture at rest:              %.2f\n",
                (ours.peakKilobytes - ourIdle.peakKilobytes) / ownKilobytes);
    std::printf("  peak anonymous resident, beyond quorvel-picture at rest:    %.2f\n",
                (ours.peakAnonymousKilobytes - ourIdle.peakAnonymousKilobytes) / ownKilobytes);
    return 0;
}
