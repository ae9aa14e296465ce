#include "framework/files/backend.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace platform {

std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0) {
        return {};
    }
    return std::string(path, static_cast<std::size_t>(length));
}

// argv holds the bytes the program was started with, which are the names of its files.
std::optional<std::vector<std::string>> ProgramArguments() {
    return std::nullopt;
}

// Programs go wherever their package or their prefix puts them: no folder is the system's own.
std::vector<std::string> ProgramFolders() {
    return {};
}

std::string CurrentFolder() {
    // The C library makes a buffer of the size the path needs.
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    return folder != nullptr ? std::string(folder.get()) : std::string();
}

} // namespace platform
