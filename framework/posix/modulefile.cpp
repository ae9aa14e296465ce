/*
 * Gives the running program's path through /proc/self/exe, only for a null module.
 */
#include "framework/files/modulefile.h"

#include <unistd.h>

#include <climits>
#include <cstring>

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    if (module != nullptr || buffer == nullptr || size == 0) {
        return 0;
    }
    char path[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) {
        return 0;
    }
    // For a path too long, size - 1 bytes are copied and size is returned: 20 bytes into size 8
    // copies 7 and returns 8.
    const auto copied = static_cast<DWORD>(length) < size ? static_cast<DWORD>(length) : size - 1;
    std::memcpy(buffer, path, copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(length) < size ? copied : size;
}
