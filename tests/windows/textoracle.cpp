/*
 * Text and registry values go through the wide Win32 functions, so no code page stands between the
 * test and the platform.
 */
#include "tests/windows/textoracle.h"

#include <windows.h>

namespace textoracle {

std::wstring WindowText(HWND__* window) {
    // One extra character leaves room for the terminator; the resize keeps only the characters
    // actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool SetClassDefault(const std::wstring& subKey, const std::wstring& value) {
    // The byte count includes the terminating null.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, subKey.c_str(), nullptr, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

void RemoveClass(const std::wstring& subKey) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, subKey.c_str());
}

} // namespace textoracle
