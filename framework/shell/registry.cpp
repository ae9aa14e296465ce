// The registry of file classes, the same on every desktop: read only, and the argument checks of
// the platform's functions.
#include "framework/shell/registry.h"

#include "framework/shell/backend.h"

namespace {

std::uintptr_t KeyNumber(HKEY key) {
    return reinterpret_cast<std::uintptr_t>(key);
}

} // namespace

LONG RegOpenKeyEx(HKEY root, LPCTSTR subKey, DWORD, REGSAM access, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    if ((access & ~KEY_QUERY_VALUE) != 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (root == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    std::uintptr_t key = 0;
    const LONG status = platform::OpenRegistryKey(KeyNumber(root), subKey, key);
    if (status == ERROR_SUCCESS) {
        *result = reinterpret_cast<HKEY>(key);
    }
    return status;
}

LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR value, LONG* size) {
    if (key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    // The room in `value`, or the size asked for when it is null: needed either way.
    if (size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    long bytes = *size;
    const LONG status = platform::QueryRegistryDefault(KeyNumber(key), subKey, value, bytes);
    *size = static_cast<LONG>(bytes);
    return status;
}

LONG RegCloseKey(HKEY key) {
    if (key == nullptr || key == HKEY_CLASSES_ROOT) {
        return ERROR_INVALID_HANDLE;
    }
    return platform::CloseRegistryKey(KeyNumber(key));
}
