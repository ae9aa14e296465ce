// Where the settings file lies: beside the executable, whatever the current folder; for a copy
// installed where its folder cannot be written (a system-wide install), in the user's
// configuration folder instead, as other desktops redirect a program's writes out of a
// protected folder into a per-user store.
#pragma once

#include "framework/cstring.h"

// The settings file beside the executable at `modulePath`: its folder (the text before the last
// "/", or the whole text when there is none), then "/", then the file name.
CString SettingsPathBeside(const char* modulePath);

// The per-user settings file, "quorvel/Quorvel.ini" in the configuration folder:
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config. Empty when neither names
// one.
CString SettingsPathForUser(const char* xdgConfigHome, const char* home);

// What decides between the two places.
struct SettingsPlaces {
    CString beside;
    bool besideExists;
    bool besideFolderWritable;
    CString forUser;
};
// The file beside the executable where it exists already or its folder can be written, else
// the per-user one; beside the executable also when there is no per-user place.
CString ChooseSettingsPath(const SettingsPlaces& places);

// The settings file of the executable at `modulePath`, as the file system and the environment
// have it now. Creates the per-user folder when that is the choice, so that the first write
// succeeds.
CString SettingsPathOf(const char* modulePath);
