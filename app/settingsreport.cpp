#include "app/settingsreport.h"

#include "framework/files/fileio.h"
#include "framework/files/inifile.h"

#include <cstddef>
#include <cstdio>
#include <string>

void ReportOversizedSettings(const SettingsChoice& choice, const char* program) {
    for (const CString& place : choice.tried) {
        if (const auto size = SizeOfFile(place.str()); size && *size > iniFileSizeLimit) {
            std::fprintf(stderr, "%s: %s is larger than %zu MiB: it is neither read nor written\n",
                         program, place.GetString(), iniFileSizeLimit / (1024 * 1024));
        }
    }
}

void ReportUnsavedSettings(const SettingsChoice& choice, const char* program) {
    if (choice.tried.empty()) {
        std::fprintf(stderr, "%s: the settings are not saved: this user has no settings folder\n",
                     program);
        return;
    }
    if (CanWriteIniFile(choice.path.str())) {
        return;
    }
    std::string places;
    for (const CString& place : choice.tried) {
        places += (places.empty() ? "" : " nor ") + place.str();
    }
    std::fprintf(stderr, "%s: the settings are not saved: cannot write %s\n", program,
                 places.c_str());
}
