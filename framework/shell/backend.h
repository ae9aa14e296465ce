// What a backend supplies to the shell's "open" (shell.h), the registry of file classes
// (registry.h), the message box (messagebox.h) and the programs started at login
// (loginstart.h). The core checks the arguments first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HWND__;

namespace platform {

// Hands `file` (a URI with a scheme, or a path; not empty) to the desktop's default handler for
// it with the verb "open". A result above 32 for success, else one of the shell's error numbers.
std::uintptr_t OpenWithShell(HWND__* owner, const char* file, const char* directory,
                             int showCommand);

// Registry keys as numbers: a predefined root (HKEY_CLASSES_ROOT) or a key opened here.
// Opens root\subKey for reading.
long OpenRegistryKey(std::uintptr_t root, const char* subKey, std::uintptr_t& key);
// The default value of key\subKey (subKey null or empty: of the key), as RegQueryValue: `size`
// is the room in `value` (which may be null to ask for the size alone) and becomes the bytes of
// the value, terminator included.
long QueryRegistryDefault(std::uintptr_t key, const char* subKey, char* value, long& size);
long CloseRegistryKey(std::uintptr_t key);

// Shows `text` under `title` with a single OK button and the icon of `iconType` (an MB_ICON
// value or 0) over the application's windows, and waits until it is closed: IDOK, or 0 when it
// could not be shown.
int ShowMessageBox(const std::string& text, const std::string& title, unsigned iconType);

// Whether the process has somewhere its standard error goes: a console, a file, a pipe. A
// program Windows' desktop starts has none.
bool HasStandardError();

// The programs started at login, each entry under a name that is a plain file name: whether an
// entry is a command line (else a desktop entry file's text), and what is kept under `name`
// now, read from where the desktop keeps it; writing replaces it, removing is true when nothing
// is left under the name.
bool LoginStartIsCommandLine();
std::optional<std::string> ReadLoginStartEntry(const std::string& name);
bool WriteLoginStartEntry(const std::string& name, const std::string& entry);
bool RemoveLoginStartEntry(const std::string& name);

} // namespace platform
