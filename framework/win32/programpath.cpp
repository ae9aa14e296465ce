#include "framework/files/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform {

std::string ProgramPath() {
    // Paths longer than MAX_PATH exist, and the system cuts them silently: ask again with more
    // room until the answer fits.
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
        if (length == 0) {
            return {};
        }
        if (length < wide.size()) {
            wide.resize(length);
            return Utf8FromWide(wide);
        }
        wide.resize(wide.size() * 2);
    }
}

std::optional<std::vector<std::string>> ProgramArguments() {
    // The C run-time's argv is in the code page; the command line itself is wide, split here
    // by the system's own rules for quotes and backslashes.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index) {
        arguments.push_back(Utf8FromWide(wide[index]));
    }
    LocalFree(wide);
    return arguments;
}

std::vector<std::string> ProgramFolders() {
    // A 64-bit system has a second folder for 32-bit programs; the one folder of a 32-bit system
    // is named twice, which does no harm.
    std::vector<std::string> folders;
    for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        PWSTR folder = nullptr;
        if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
            folders.push_back(Utf8FromWide(folder));
        }
        CoTaskMemFree(folder);
    }
    return folders;
}

std::string CurrentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring wide(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, wide.data());
    if (length == 0 || length >= needed) {
        return {};
    }
    wide.resize(length);
    return Utf8FromWide(wide);
}

} // namespace platform
