#include "app/loginstartchoice.h"

#include "app/loginstart.h"
#include "framework/base/trace.h"
#include "framework/files/currentfolder.h"
#include "framework/files/modulefile.h"
#include "framework/shell/loginstart.h"

#include <string>

namespace {

// The entry's name: the program's file name where entries are files, and its name where
// they are named values.
const char* EntryName(LoginStartForm form) {
    return form == LoginStartForm::desktopEntry ? "quorvel" : "Quorvel";
}

// This program, and the folder it finds its pictures in; nothing where either is unknown or
// too long for the system's paths.
bool FindThisProgram(LoginStartTarget& target) {
    constexpr DWORD room = 32768;
    std::string program(room, '\0');
    const DWORD programLength = GetModuleFileName(nullptr, program.data(), room);
    std::string folder(room, '\0');
    const DWORD folderLength = GetCurrentDirectory(room, folder.data());
    if (programLength == 0 || programLength >= room || folderLength == 0 || folderLength >= room) {
        return false;
    }
    program.resize(programLength);
    folder.resize(folderLength);
    target = LoginStartTarget{program, folder};
    return true;
}

} // namespace

bool StartsAtLogin() {
    const LoginStartForm form = DesktopLoginStartForm();
    const std::optional<std::string> entry = ReadLoginStart(EntryName(form));
    return entry.has_value() &&
           (form == LoginStartForm::commandLine || DesktopEntryStartsAtLogin(*entry));
}

bool SetStartsAtLogin(bool start) {
    const LoginStartForm form = DesktopLoginStartForm();
    if (!start) {
        return RemoveLoginStart(EntryName(form));
    }
    LoginStartTarget target;
    if (!FindThisProgram(target)) {
        TRACE("Start at login: the program's path or current folder is unknown\n");
        return false;
    }
    const std::string entry = form == LoginStartForm::desktopEntry ? AutostartDesktopEntry(target)
                                                                   : RunCommandLine(target);
    return WriteLoginStart(EntryName(form), entry);
}
