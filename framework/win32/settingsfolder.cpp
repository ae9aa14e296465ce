#include "framework/files/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

namespace platform {

std::string UserConfigurationFolder() {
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

void MakeFolder(const std::string& folder) {
    // The user's own folders carry rights that keep others out, and a new folder inherits them.
    CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr);
}

bool NameExists(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace platform
