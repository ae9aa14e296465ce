#include "framework/files/backend.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0) {
        return {};
    }
    return std::string(path, static_cast<std::size_t>(length));
}

// Programs go wherever their package or their prefix puts them: no folder is the system's own.
std::vector<std::string> ProgramFolders() {
    return {};
}

} // namespace platform
