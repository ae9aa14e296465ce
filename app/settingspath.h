// Where the settings file lies: for an installed copy (installedcopy.h), in the user's
// configuration folder, root's own included; for a portable copy, beside the executable,
// whatever the current folder, and where this user cannot write there (a file left behind by
// root, a read-only folder), in the user's configuration folder instead, as other desktops
// redirect a program's writes out of a protected folder into a per-user store.
#pragma once

#include "framework/base/cstring.h"

#include <string>
#include <vector>

// The settings file beside the executable at `modulePath`: the file name in place of the text
// after the last separator, or, with none, after the whole text and the platform's separator.
CString SettingsPathBeside(const char* modulePath);

// The per-user settings file, "quorvel/Quorvel.ini" in the user's settings folder (see
// framework/settingsfolder.h). Empty when the user has no such folder.
CString SettingsPathForUser(const std::string& userSettingsFolder);

// What decides between the two places, each tried by this process.
struct SettingsPlaces {
    CString beside;
    bool besideWritable;
    CString forUser; // empty when the user has no configuration folder
    bool forUserExists;
    bool forUserWritable;
    // An installed copy: nothing is ever written beside it.
    bool installed;
};

struct SettingsChoice {
    CString path;
    // The per-user file is to start as a copy of the one beside the executable.
    bool copyBeside = false;
    // Every place looked at for a file to write, in order; the last is `path` or, where
    // nothing could be written, the place that will not be written either.
    std::vector<CString> tried;
};

// For a portable copy, the file beside the executable where this user can write it; else the
// per-user one, where it exists or can be made; else, with nothing to write at all, the one with
// the user's newest values. For an installed copy, the per-user file always (an empty path, read
// and written nowhere, when the user has no configuration folder). Settings a user cannot write
// beside the executable (left there by root, or by an earlier version of an install) are read
// from there only until the per-user file takes them over.
SettingsChoice ChooseSettingsPath(const SettingsPlaces& places);

// The settings file of the executable at `modulePath`, as the file system has it now, with the
// user's settings folder and the system's program folders as given. Makes the per-user folder and
// starts the per-user file from the one beside the executable where that is the choice, so that the
// first run there keeps what was beside it.
SettingsChoice ChooseSettingsFile(const char* modulePath, const std::string& userSettingsFolder,
                                  const std::vector<std::string>& programFolders);
