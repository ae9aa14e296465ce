// Where a user's programs keep their settings, as the platform names it.
#pragma once

#include <string>

// The folder of this user's program settings: on Windows the roaming application data folder,
// elsewhere the configuration folder of the XDG base directory rules. Empty when the user has
// none.
std::string UserSettingsFolder();

// Makes `folder` and each missing folder above it, private to the user where the system has
// such rights. True when it exists afterwards.
bool MakeFolders(const std::string& folder);

// Whether anything has the name `path`: a file, a folder, even a link that leads nowhere.
bool PathExists(const std::string& path);
