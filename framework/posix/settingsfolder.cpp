#include "framework/files/settingsfolder.h"

#include "framework/posix/configurationfolder.h"

#include <cerrno>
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

std::string UserSettingsFolder() {
    return ConfigurationFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

bool MakeFolders(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        // Private to the user, as configuration folders are.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
    }
}

bool PathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}
