#include "framework/files/settingsfolder.h"

#include "framework/files/backend.h"
#include "framework/files/pathname.h"

std::string UserSettingsFolder() {
    return platform::UserConfigurationFolder();
}

bool MakeFolders(const std::string& folder) {
    // Each folder from the top down. A part that cannot be made is no failure yet (it may be
    // there already, or be a drive or the share of a network path, which cannot be made and
    // need not be): only the folder itself must exist in the end.
    for (std::size_t end = 1; end < folder.size(); ++end) {
        if (IsPathSeparator(folder[end])) {
            platform::MakeFolder(folder.substr(0, end));
        }
    }
    platform::MakeFolder(folder);
    return PathExists(folder);
}

bool PathExists(const std::string& path) {
    return platform::NameExists(path);
}
