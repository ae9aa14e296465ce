// Programs started at login on Linux: XDG autostart entries, desktop entry files in the
// "autostart" folder of the user's configuration folder, which the session starts as desktops
// start any desktop entry.
#include "framework/shell/backend.h"

#include "framework/files/fileio.h"
#include "framework/files/settingsfolder.h"

#include <cerrno>

#include <unistd.h>

namespace {

// An entry is never bigger than this; a larger file under its name is not ours to read.
constexpr std::size_t entrySizeLimit = 64 * 1024;

std::string AutostartFolder() {
    const std::string configuration = UserSettingsFolder();
    return configuration.empty() ? std::string() : configuration + "/autostart";
}

std::string EntryPath(const std::string& name) {
    const std::string folder = AutostartFolder();
    return folder.empty() ? std::string() : folder + "/" + name + ".desktop";
}

} // namespace

namespace platform {

bool LoginStartIsCommandLine() {
    return false;
}

std::optional<std::string> ReadLoginStartEntry(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty()) {
        return std::nullopt;
    }
    LoadedFile file = LoadFile(path, entrySizeLimit);
    if (file.state != FileState::loaded) {
        return std::nullopt;
    }
    return std::move(file.bytes);
}

bool WriteLoginStartEntry(const std::string& name, const std::string& entry) {
    const std::string path = EntryPath(name);
    if (path.empty() || !MakeFolders(AutostartFolder())) {
        return false;
    }
    const LoadedFile old = LoadFile(path, entrySizeLimit);
    return old.state != FileState::unusable && SaveFile(path, old, entry);
}

bool RemoveLoginStartEntry(const std::string& name) {
    const std::string path = EntryPath(name);
    return !path.empty() && (unlink(path.c_str()) == 0 || errno == ENOENT);
}

} // namespace platform
