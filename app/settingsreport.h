// What the user is told about the settings file: settings that silently stop being saved cost
// the user every move.
#pragma once

#include "app/settingspath.h"
#include "framework/files/failedsaves.h"
#include "framework/files/fileio.h"

#include <optional>
#include <string>

// One line, as `program`, for each settings file tried that is larger than the profile reads:
// its values then read as the defaults and it is left as it is.
void ReportOversizedSettings(const SettingsChoice& choice, const char* program);

// One line, as `program`, naming every place tried, when the chosen settings file cannot be
// written now, at the end of the run: the option and placement are then lost. With no place to
// try (an installed copy, a user without a settings folder), the line says so. Nothing when
// the file can be written.
std::optional<std::string> UnsavedSettingsReport(const SettingsChoice& choice, const char* program);

// One line, as `program`, for a save of settings that did not happen (failedsaves.h): the file
// and why, its old content kept.
std::string FailedSaveReport(const FailedSave& failed, const char* program);

// One line, as `program`, for a save that lost the old settings file and kept the new settings
// beside it (fileio.h): where they are now.
std::string KeptAsideReport(const KeptAsideSave& kept, const char* program);
