// What a backend supplies to the shell's "open" (shell.h), the registry of file classes
// (registry.h) and the message box (messagebox.h). The core checks the arguments first.
#pragma once

#include <cstdint>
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

} // namespace platform
