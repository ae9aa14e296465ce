// What the user is told on standard error about the settings file: the program has no window
// for messages, and settings that silently stop being saved cost the user every move.
#pragma once

#include "app/settingspath.h"

// One line, as `program`, for each settings file tried that is larger than the profile reads:
// its values then read as the defaults and it is left as it is.
void ReportOversizedSettings(const SettingsChoice& choice, const char* program);

// One line, as `program`, naming every place tried, when the chosen settings file cannot be
// written now, at the end of the run: the option and placement are then lost. With no place to
// try (an installed copy, a user without a settings folder), the line says so.
void ReportUnsavedSettings(const SettingsChoice& choice, const char* program);
