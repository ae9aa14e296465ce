/*
 * Decides from where the executable lies whether the program is installed; any one of three signs
 * is enough, tried in turn: the prefix layout, an uninstaller beside it, then a place inside a
 * system program folder.
 */
#include "app/installedcopy.h"

#include "app/indicatorstate.h"
#include "framework/files/pathname.h"
#include "framework/files/settingsfolder.h"

namespace {

constexpr const char* uninstallerName = "Uninstall.exe";

// The folder that holds `path`: empty when it has no folder.
std::string_view FolderOf(std::string_view path) {
    const auto separator = LastPathSeparator(path);
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator);
}

bool InPrefixLayout(std::string_view executableFolder) {
    // For "/usr/bin" the three pictures must all lie in "/usr/share/quorvel/"; one missing means
    // no prefix layout.
    if (FileNameOfPath(executableFolder) != "bin") {
        return false;
    }
    const std::string pictures = std::string(FolderOf(executableFolder)) + "/share/quorvel/";
    for (const char* picture : {waitingPictureFile, lockedPictureFile, unlockedPictureFile}) {
        if (!PathExists(pictures + picture)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsInstalledCopy(std::string_view modulePath, const std::vector<std::string>& programFolders) {
    const std::string_view folder = FolderOf(modulePath);
    // A path with no folder part gives an empty folder, and is then never taken as installed.
    if (folder.empty()) {
        return false;
    }
    if (InPrefixLayout(folder) || PathExists(std::string(folder) + "/" + uninstallerName)) {
        return true;
    }
    for (const std::string& programs : programFolders) {
        if (IsPathWithin(modulePath, programs)) {
            return true;
        }
    }
    return false;
}
