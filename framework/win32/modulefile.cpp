/*
 * Answers GetModuleFileName for the running program only: it needs a null module and a usable
 * buffer, and otherwise returns 0.
 */
#include "framework/files/modulefile.h"

#include "framework/win32/programpath.h"

#include <cstring>

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    if (module != nullptr || buffer == nullptr || size == 0) {
        return 0;
    }
    const std::string path = RunningProgramPath();
    if (path.empty()) {
        return 0;
    }
    const auto length = static_cast<DWORD>(path.size());
    // Truncates to size-1: a path of 10 with a size of 8 copies 7 and returns 8.
    const DWORD copied = length < size ? length : size - 1;
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return length < size ? copied : size;
}
