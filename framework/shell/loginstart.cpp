// The programs started at login, the same on every desktop: the names the backends may be
// given. Where and how an entry is kept is the backend's.
#include "framework/shell/loginstart.h"

#include "framework/files/pathname.h"
#include "framework/shell/backend.h"

#include <cstring>

namespace {

// A name is one file name or value name: never a path, nor a name that leads out of the folder.
bool IsEntryName(const char* name) {
    return name != nullptr && name[0] != '\0' && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0 && LastPathSeparator(name) == std::string_view::npos;
}

} // namespace

LoginStartForm DesktopLoginStartForm() {
    return platform::LoginStartIsCommandLine() ? LoginStartForm::commandLine
                                               : LoginStartForm::desktopEntry;
}

std::optional<std::string> ReadLoginStart(const char* name) {
    if (!IsEntryName(name)) {
        return std::nullopt;
    }
    return platform::ReadLoginStartEntry(name);
}

bool WriteLoginStart(const char* name, const std::string& entry) {
    return IsEntryName(name) && platform::WriteLoginStartEntry(name, entry);
}

bool RemoveLoginStart(const char* name) {
    return IsEntryName(name) && platform::RemoveLoginStartEntry(name);
}
