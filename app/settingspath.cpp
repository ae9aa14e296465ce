#include "app/settingspath.h"

#include "app/settings.h"
#include "framework/fileio.h"
#include "framework/inifile.h"
#include "framework/pathname.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

namespace {

std::string_view FolderOf(std::string_view path) {
    const auto separator = LastPathSeparator(path);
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

// `to` starts with the bytes of `from`, unless either is not a file to take that way.
void CopyIfMissing(const std::string& from, const std::string& to) {
    const LoadedFile source = LoadFile(from, iniFileSizeLimit);
    const LoadedFile target = LoadFile(to, iniFileSizeLimit);
    if (source.state == FileState::loaded && target.state == FileState::missing) {
        SaveFile(to, target, source.bytes);
    }
}

} // namespace

CString SettingsPathBeside(const char* modulePath) {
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

SettingsChoice ChooseSettingsPath(const SettingsPlaces& places) {
    if (places.besideWritable || places.forUser.IsEmpty()) {
        return {places.beside, false, {places.beside}};
    }
    const std::vector<CString> both{places.beside, places.forUser};
    if (places.forUserExists || places.forUserWritable) {
        return {places.forUser, !places.forUserExists, both};
    }
    return {places.beside, false, both};
}

SettingsChoice ChooseSettingsFile(const char* modulePath, const char* xdgConfigHome,
                                  const char* home) {
    SettingsPlaces places{};
    places.beside = SettingsPathBeside(modulePath);
    places.besideWritable = CanWriteIniFile(places.beside.str());
    places.forUser = SettingsPathForUser(xdgConfigHome, home);
    if (!places.besideWritable && !places.forUser.IsEmpty()) {
        struct stat status {};
        places.forUserExists = lstat(places.forUser, &status) == 0;
        places.forUserWritable = MakeFolders(std::string(FolderOf(places.forUser.str()))) &&
                                 CanWriteIniFile(places.forUser.str());
    }
    const SettingsChoice choice = ChooseSettingsPath(places);
    if (choice.copyBeside) {
        CopyIfMissing(places.beside.str(), places.forUser.str());
    }
    return choice;
}
