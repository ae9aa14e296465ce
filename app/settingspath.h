// Where the settings file lies: beside the executable, whatever the current folder.
#pragma once

#include "framework/cstring.h"

// The settings file beside the executable at `modulePath`: its folder (the text before the last
// "/", or the whole text when there is none), then "/", then the file name.
CString SettingsPathBeside(const char* modulePath);
