#include "framework/files/backend.h"

#include "framework/posix/configurationfolder.h"

#include <cstdlib>

#include <sys/stat.h>

std::string ConfigurationFolder(const char* xdgConfigHome, const char* home) {
    // The base directory rules: a relative $XDG_CONFIG_HOME is ignored.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return xdgConfigHome;
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config";
    }
    return {};
}

namespace platform {

std::string UserConfigurationFolder() {
    return ConfigurationFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

void MakeFolder(const std::string& folder) {
    // Private to the user, as configuration folders are.
    mkdir(folder.c_str(), 0700);
}

bool NameExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

} // namespace platform
