#include "framework/files/settingsfolder.h"

#include "framework/files/pathname.h"
#include "framework/win32/widetext.h"

#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

std::string UserSettingsFolder() {
    // The roaming application data folder (%APPDATA%): settings follow the user from machine to
    // machine, as the platform intends for them.
    PWSTR folder = nullptr;
    std::string path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
        path = Utf8FromWide(folder);
    }
    CoTaskMemFree(folder);
    return path;
}

bool MakeFolders(const std::string& folder) {
    // Each folder from the top down. Drives, roots and the server and share of a network path
    // cannot be made and need not be, so a part that fails is no failure yet: only the folder
    // itself must exist in the end. The user's own folders carry rights that keep others out,
    // and a new folder inherits them.
    for (std::size_t end = 1; end < folder.size(); ++end) {
        if (IsPathSeparator(folder[end])) {
            CreateDirectoryW(WideFromUtf8(folder.substr(0, end)).c_str(), nullptr);
        }
    }
    CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr);
    return PathExists(folder);
}

bool PathExists(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
