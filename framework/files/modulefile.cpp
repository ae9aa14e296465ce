#include "framework/files/modulefile.h"

#include "framework/files/backend.h"

#include <cstring>

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    if (module != nullptr || buffer == nullptr || size == 0) {
        return 0;
    }
    const std::string path = platform::ProgramPath();
    if (path.empty()) {
        return 0;
    }
    // A path too long for the buffer is cut and still terminated; the answer `size` tells so.
    const bool fits = path.size() < size;
    const auto copied = fits ? static_cast<DWORD>(path.size()) : size - 1;
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return fits ? copied : size;
}

std::vector<std::string> SystemProgramFolders() {
    return platform::ProgramFolders();
}
