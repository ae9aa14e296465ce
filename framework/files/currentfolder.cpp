/*
 * Fills a caller's buffer with the current folder the backend reports, in GetCurrentDirectory's
 * size-query style.
 */
#include "framework/files/currentfolder.h"

#include "framework/files/backend.h"

#include <cstring>

DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer) {
    const std::string folder = platform::CurrentFolder();
    if (folder.empty()) {
        return 0;
    }
    // A null buffer asks for the size; a 9-byte path given size 9 returns 10 and copies nothing.
    if (buffer == nullptr || folder.size() >= size) {
        return static_cast<DWORD>(folder.size() + 1);
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}
