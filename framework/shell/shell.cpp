// The shell's "open", the same on every desktop: one verb, no parameters, a file that names
// something.
#include "framework/shell/shell.h"

#include "framework/shell/backend.h"

#include <cstring>

HINSTANCE ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters,
                       LPCTSTR directory, INT showCommand) {
    const auto result = [](UINT_PTR value) { return reinterpret_cast<HINSTANCE>(value); };
    if ((verb != nullptr && std::strcmp(verb, "open") != 0) ||
        (parameters != nullptr && *parameters != '\0')) {
        return result(SE_ERR_NOASSOC);
    }
    if (file == nullptr || *file == '\0') {
        return result(SE_ERR_FNF);
    }
    return result(platform::OpenWithShell(owner, file, directory, showCommand));
}
