// The process of the X server that the benchmarks' programs draw through, so that its processor
// time can be counted beside theirs: a program can move its work into the server.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The X server of $DISPLAY: the Xvfb process that holds the display's listening socket. Found by
// the socket rather than by name, so that the server of another desktop on the machine is never
// taken for it.
inline std::optional<pid_t> XServerOfDisplay() {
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
    for (const auto& process : std::filesystem::directory_iterator("/proc")) {
        std::ifstream comm(process.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != "Xvfb") {
            continue;
        }
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", error)) {
            const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
            for (const std::string& inode : inodes) {
                if (target == inode) {
                    return static_cast<pid_t>(std::stoi(process.path().filename().string()));
                }
            }
        }
    }
    return std::nullopt;
}
