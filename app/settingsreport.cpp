/*
 * Builds the messages about settings that are not read or saved: oversized files are printed to
 * stderr at once, and the other reports come back as text for the caller to show.
 */
#include "app/settingsreport.h"

#include "framework/files/fileio.h"
#include "framework/files/inifile.h"

#include <cstddef>
#include <cstdio>
#include <string>

void ReportOversizedSettings(const SettingsChoice& choice, const char* program) {
    for (const CString& place : choice.tried) {
        // A file whose size cannot be read gives no line; only a size above the limit does.
        if (const auto size = SizeOfFile(place.str()); size && *size > iniFileSizeLimit) {
            std::fprintf(stderr, "%s: %s is larger than %zu MiB: it is neither read nor written\n",
                         program, place.GetString(), iniFileSizeLimit / (1024 * 1024));
        }
    }
}

std::optional<std::string> UnsavedSettingsReport(const SettingsChoice& choice,
                                                 const char* program) {
    const std::string unsaved = std::string(program) + ": the settings are not saved: ";
    // In ChooseSettingsPath an empty tried list comes only from an installed copy without a
    // per-user folder.
    if (choice.tried.empty()) {
        return unsaved + "this user has no settings folder\n";
    }
    // Writability is checked at the time of this call, so a place that can be written by then
    // gives no report.
    if (CanWriteIniFile(choice.path.str())) {
        return std::nullopt;
    }
    std::string places;
    for (const CString& place : choice.tried) {
        // For example, tried places a and b give "a nor b".
        places += (places.empty() ? "" : " nor ") + place.str();
    }
    return unsaved + "cannot write " + places + "\n";
}

namespace {

std::string WhyNotSaved(SaveFailure reason) {
    switch (reason) {
    case SaveFailure::diskFull:
        return "no space is left on its disk";
    case SaveFailure::fileTooLarge:
        return "the system lets this program write no file that large";
    case SaveFailure::sizeLimit:
        return "it would grow past the size limit of settings files, " +
               std::to_string(iniFileSizeLimit / (1024 * 1024)) + " MiB";
    case SaveFailure::locked:
        return "another program held it locked for too long";
    case SaveFailure::changed:
        return "another program changed it since it was read";
    case SaveFailure::refused:
        // refused shares the message below, which also covers any value the switch does not name.
        break;
    }
    return "the system refused the write";
}

} // namespace

std::string FailedSaveReport(const FailedSave& failed, const char* program) {
    return std::string(program) + ": the settings are not saved: " + failed.path + ": " +
           WhyNotSaved(failed.reason) + "; the file is left as it was\n";
}

std::string KeptAsideReport(const KeptAsideSave& kept, const char* program) {
    return std::string(program) + ": the settings are not saved: " + kept.path +
           " could not be replaced and is gone; the new settings are in " + kept.keptAt + "\n";
}
