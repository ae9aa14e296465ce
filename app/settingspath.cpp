/*
 * Finds the settings file in two steps: ChooseSettingsFile probes the file system into a
 * SettingsPlaces, then ChooseSettingsPath picks a path from those facts alone, touching nothing.
 * When the choice says so, the per-user file is first seeded from the one beside the executable.
 */
#include "app/settingspath.h"

#include "app/installedcopy.h"
#include "app/settings.h"
#include "framework/files/fileio.h"
#include "framework/files/inifile.h"
#include "framework/files/pathname.h"
#include "framework/files/settingsfolder.h"

#include <string_view>

namespace {

// A path with no separator is its own folder.
std::string_view FolderOf(std::string_view path) {
    const auto separator = LastPathSeparator(path);
    return separator == std::string_view::npos ? path : path.substr(0, separator);
}

// `to` starts with the bytes of `from`, unless either is not a file to take that way.
void CopyIfMissing(const std::string& from, const std::string& to) {
    // Only a source loaded whole and a target that does not exist lead to a save, so an existing
    // per-user file is kept.
    const LoadedFile source = LoadFile(from, iniFileSizeLimit);
    const LoadedFile target = LoadFile(to, iniFileSizeLimit);
    if (source.state == FileState::loaded && target.state == FileState::missing) {
        SaveFile(to, target, source.bytes);
    }
}

} // namespace

CString SettingsPathBeside(const char* modulePath) {
    const std::string_view path = modulePath != nullptr ? modulePath : "";
    const std::size_t separator = LastPathSeparator(path);
    // The program's name gives way to the file's, after the separator the path already has.
    if (separator != std::string_view::npos) {
        // For example, "/opt/q/quorvel" gives "/opt/q/Quorvel.ini".
        return CString(path.substr(0, separator + 1)) + settings::fileName;
    }
    return CString(JoinPath(path, settings::fileName));
}

CString SettingsPathForUser(const std::string& userSettingsFolder) {
    if (userSettingsFolder.empty()) {
        return CString();
    }
    return CString(JoinPath(JoinPath(userSettingsFolder, "quorvel"), settings::fileName));
}

SettingsChoice ChooseSettingsPath(const SettingsPlaces& places) {
    if (places.installed) {
        // An empty path and no place tried; the report side reads this as a user without a
        // settings folder.
        if (places.forUser.IsEmpty()) {
            return {CString(), false, {}};
        }
        return {places.forUser, !places.forUserExists && places.forUserWritable, {places.forUser}};
    }
    if (places.besideWritable || places.forUser.IsEmpty()) {
        return {places.beside, false, {places.beside}};
    }
    const std::vector<CString> both{places.beside, places.forUser};
    // With the file beside not writable, a per-user file that exists is used as it is, and one
    // that can be made is used and seeded by copy.
    if (places.forUserExists || places.forUserWritable) {
        return {places.forUser, !places.forUserExists, both};
    }
    // With nothing writable anywhere, the file beside stays the one read.
    return {places.beside, false, both};
}

SettingsChoice ChooseSettingsFile(const char* modulePath, const std::string& userSettingsFolder,
                                  const std::vector<std::string>& programFolders) {
    SettingsPlaces places{};
    places.installed = IsInstalledCopy(modulePath != nullptr ? modulePath : "", programFolders);
    places.beside = SettingsPathBeside(modulePath);
    // An installed copy's folder is not even tried: trying may leave a file behind for a moment.
    places.besideWritable = !places.installed && CanWriteIniFile(places.beside.str());
    places.forUser = SettingsPathForUser(userSettingsFolder);
    // The per-user place is probed only when the file beside is not writable; otherwise its two
    // flags stay false.
    if (!places.besideWritable && !places.forUser.IsEmpty()) {
        places.forUserExists = PathExists(places.forUser.str());
        places.forUserWritable = MakeFolders(std::string(FolderOf(places.forUser.str()))) &&
                                 CanWriteIniFile(places.forUser.str());
    }
    const SettingsChoice choice = ChooseSettingsPath(places);
    if (choice.copyBeside) {
        CopyIfMissing(places.beside.str(), places.forUser.str());
    }
    return choice;
}
