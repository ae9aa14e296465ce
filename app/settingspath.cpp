#include "app/settingspath.h"

#include "app/settings.h"

#include <string_view>

CString SettingsPathBeside(const char* modulePath) {
    // In UTF-8 no byte of a multibyte character equals "/", so the last "/" is a real one.
    std::string_view folder = modulePath != nullptr ? modulePath : "";
    if (const auto separator = folder.rfind('/'); separator != std::string_view::npos) {
        folder = folder.substr(0, separator);
    }
    return CString(folder) + "/" + settings::fileName;
}
