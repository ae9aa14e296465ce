// The desktop's services through the platform: colours and sizes, message boxes, the shell,
// the registry, cursors and the program's resources.
#include "framework/graphics/backend.h"
#include "framework/resources/backend.h"
#include "framework/shell/backend.h"

#include "framework/win32/dpi.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

std::uint32_t SystemColor(int index) {
    return ::GetSysColor(index);
}

int SystemMetric(int index) {
    return ::GetSystemMetrics(index);
}

int DisplayPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return 96;
    }
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dotsPerInch > 0 ? dotsPerInch : 96;
}

unsigned WindowDpi(HWND__* window) {
    return DpiOf(window);
}

int ShowMessageBox(const std::string& text, const std::string& title, unsigned iconType) {
    // Task-modal: over every window of the application, with no owner that could go away.
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), iconType | MB_OK | MB_TASKMODAL);
}

std::uintptr_t OpenWithShell(HWND__* owner, const char* file, const char* directory,
                             int showCommand) {
    return reinterpret_cast<std::uintptr_t>(
        ShellExecuteA(owner, "open", file, nullptr, directory, showCommand));
}

long OpenRegistryKey(std::uintptr_t root, const char* subKey, std::uintptr_t& key) {
    HKEY opened = nullptr;
    const LONG status =
        RegOpenKeyExA(reinterpret_cast<HKEY>(root), subKey, 0, KEY_QUERY_VALUE, &opened);
    key = reinterpret_cast<std::uintptr_t>(opened);
    return status;
}

long QueryRegistryDefault(std::uintptr_t key, const char* subKey, char* value, long& size) {
    LONG bytes = size;
    const LONG status = RegQueryValueA(reinterpret_cast<HKEY>(key), subKey, value, &bytes);
    size = bytes;
    return status;
}

long CloseRegistryKey(std::uintptr_t key) {
    return RegCloseKey(reinterpret_cast<HKEY>(key));
}

HICON__* LoadThemeCursor(const std::string& name) {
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

void DestroyCursor(HICON__* cursor) {
    ::DestroyCursor(cursor);
}

void ShowCursor(HICON__* cursor) {
    // No cursor means the window's default, the arrow, rather than none at all.
    ::SetCursor(cursor != nullptr ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

bool CursorPosition(Point& point) {
    POINT position{};
    if (!::GetCursorPos(&position)) {
        return false;
    }
    point = Point{position.x, position.y};
    return true;
}

const void* FindProgramResource(const char* name, const char* type) {
    return FindResourceA(GetModuleHandleA(nullptr), name, type);
}

const void* ProgramResourceBytes(const void* resource, std::size_t& size) {
    HMODULE module = GetModuleHandleA(nullptr);
    auto found = static_cast<HRSRC>(const_cast<void*>(resource));
    size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    return loaded != nullptr ? LockResource(loaded) : nullptr;
}

} // namespace platform
