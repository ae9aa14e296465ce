// The desktop's services through the platform.
#include "framework/win32/nativedesktop.h"

#include <windows.h>

#include <shellapi.h>

namespace native {

std::uint32_t GetSysColor(int index) {
    return ::GetSysColor(index);
}

int GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

// The screen's vertical dots per inch, falling back to 96 when no screen context is had or it
// reports none.
int GetDisplayPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 96;
    }
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch > 0 ? dotsPerInch : 96;
}

int ShowMessageBox(const std::string& text, const std::string& title, unsigned type) {
    // Task-modal: over every window of the application, with no owner that could go away.
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), type | MB_TASKMODAL);
}

// ShellExecuteA's handle-typed result, passed back as a number for the caller to judge.
std::uintptr_t OpenWithShell(Window owner, const char* verb, const char* file,
                             const char* parameters, const char* directory, int showCommand) {
    return reinterpret_cast<std::uintptr_t>(
        ShellExecuteA(owner, verb, file, parameters, directory, showCommand));
}

// *result is written whatever the status, so the caller checks the status before using the key.
long RegOpenForReading(std::uintptr_t root, const char* subKey, std::uintptr_t* result) {
    HKEY key = nullptr;
    const LONG status =
        RegOpenKeyExA(reinterpret_cast<HKEY>(root), subKey, 0, KEY_QUERY_VALUE, &key);
    *result = reinterpret_cast<std::uintptr_t>(key);
    return status;
}

// Reads the default (unnamed) value of subKey; *size goes in as the buffer's bytes and comes back
// as what the call reported.
long RegQueryDefault(std::uintptr_t key, const char* subKey, char* value, long* size) {
    LONG bytes = *size;
    const LONG status = RegQueryValueA(reinterpret_cast<HKEY>(key), subKey, value, &bytes);
    *size = bytes;
    return status;
}

long RegCloseKey(std::uintptr_t key) {
    return ::RegCloseKey(reinterpret_cast<HKEY>(key));
}

// Only these four theme names map to a system cursor; any other gives nullptr.
Icon LoadSystemCursor(const std::string& name) {
    LPCSTR id = nullptr;
    if (name == "pointer") {
        id = IDC_HAND;
    } else if (name == "default") {
        id = IDC_ARROW;
    } else if (name == "text") {
        id = IDC_IBEAM;
    } else if (name == "wait") {
        id = IDC_WAIT;
    } else {
        return nullptr;
    }
    // A copy, so that the caller owns what it destroys.
    return CopyCursor(LoadCursorA(nullptr, id));
}

bool DestroyCursor(Icon cursor) {
    return ::DestroyCursor(cursor) != FALSE;
}

Icon SetCursor(Icon cursor) {
    // No cursor means the window's default, the arrow, rather than none at all.
    return ::SetCursor(cursor != nullptr ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

// On failure x and y are left as they were.
bool GetCursorPos(int& x, int& y) {
    POINT point{};
    if (!::GetCursorPos(&point)) {
        return false;
    }
    x = point.x;
    y = point.y;
    return true;
}

// Searches the executable's own module, not any loaded library.
void* FindAppResource(const char* name, const char* type) {
    return FindResourceA(GetModuleHandleA(nullptr), name, type);
}

// size is set before loading, so it holds the resource's size even when the bytes come back null.
const void* ResourceBytes(void* resource, std::size_t& size) {
    HMODULE module = GetModuleHandleA(nullptr);
    auto found = static_cast<HRSRC>(resource);
    size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    return loaded != nullptr ? LockResource(loaded) : nullptr;
}

} // namespace native
