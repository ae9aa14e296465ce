#include "app/settingspath.h"

#include "app/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

std::string_view FolderOf(std::string_view path) {
    const auto separator = path.rfind('/');
    return separator == std::string_view::npos ? path : path.substr(0, separator);
}

// Each missing folder of `folder` made, private to the user as configuration folders are.
bool MakeFolders(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
    }
}

} // namespace

CString SettingsPathBeside(const char* modulePath) {
    // In UTF-8 no byte of a multibyte character equals "/", so the last "/" is a real one.
    const std::string_view folder = FolderOf(modulePath != nullptr ? modulePath : "");
    return CString(folder) + "/" + settings::fileName;
}

CString SettingsPathForUser(const char* xdgConfigHome, const char* home) {
    // The base directory rules: a relative $XDG_CONFIG_HOME is ignored.
    CString configFolder;
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        configFolder = xdgConfigHome;
    } else if (home != nullptr && home[0] == '/') {
        configFolder = CString(home) + "/.config";
    } else {
        return CString();
    }
    return configFolder + "/quorvel/" + settings::fileName;
}

CString ChooseSettingsPath(const SettingsPlaces& places) {
    if (places.besideExists || places.besideFolderWritable || places.forUser.IsEmpty()) {
        return places.beside;
    }
    return places.forUser;
}

CString SettingsPathOf(const char* modulePath) {
    SettingsPlaces places;
    places.beside = SettingsPathBeside(modulePath);
    struct stat status {};
    places.besideExists = lstat(places.beside, &status) == 0;
    const std::string folder(FolderOf(places.beside.str()));
    // A read-only file system refuses even root.
    places.besideFolderWritable = access(folder.empty() ? "/" : folder.c_str(), W_OK) == 0;
    places.forUser = SettingsPathForUser(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const CString chosen = ChooseSettingsPath(places);
    if (chosen != places.beside) {
        MakeFolders(std::string(FolderOf(chosen.str())));
    }
    return chosen;
}
