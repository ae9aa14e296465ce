// Programs started at login on Windows: the values of the user's Run key, command lines that
// the shell runs when the user logs in.
#include "framework/shell/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>

namespace {

// Values under this key of the current user are the entries, each named by its entry's name.
constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

} // namespace

namespace platform {

// Every entry here is a whole command line, so the answer is true on each call.
bool LoginStartIsCommandLine() {
    return true;
}

std::optional<std::string> ReadLoginStartEntry(const std::string& name) {
    const std::wstring valueName = WideFromUtf8(name);
    DWORD bytes = 0;
    DWORD type = 0;
    // The first call passes no buffer and only learns the size in bytes; a missing or non-string
    // value gives nullopt, and RRF_NOEXPAND keeps %NAME% references as written.
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, valueName.c_str(),
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, nullptr,
                     &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // One character of slack: 10 reported bytes give room for 6 wide characters; a value that grew
    // since the first call makes the second call fail, so the entry reads as absent.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, valueName.c_str(),
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, value.data(),
                     &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The size counts the terminator.
    value.resize(bytes / sizeof(wchar_t) > 0 ? bytes / sizeof(wchar_t) - 1 : 0);
    return Utf8FromWide(value);
}

bool WriteLoginStartEntry(const std::string& name, const std::string& entry) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring value = WideFromUtf8(entry);
    // Stored as REG_SZ, replacing any value of that name; the size counts the terminator, so "abc"
    // takes 8 bytes.
    const LSTATUS status = RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool RemoveLoginStartEntry(const std::string& name) {
    HKEY key = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_SET_VALUE, &key);
    // A missing key, or below a missing value, both count as removed, so removing twice succeeds.
    if (opened == ERROR_FILE_NOT_FOUND) {
        return true;
    }
    if (opened != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS status = RegDeleteValueW(key, WideFromUtf8(name).c_str());
    RegCloseKey(key);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

} // namespace platform
