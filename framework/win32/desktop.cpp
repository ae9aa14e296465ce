// The desktop's services through the platform: colours and sizes, message boxes, the shell,
// the registry, cursors and the program's resources.
#include "framework/graphics/backend.h"
#include "framework/resources/backend.h"
#include "framework/shell/backend.h"

#include "framework/win32/dpi.h"
#include "framework/win32/widetext.h"

#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <cwchar>
#include <optional>

namespace {

// A name the layer passes in UTF-8 (a registry key, a resource's name) as the wide call takes
// it: null stays null, and a name that is not UTF-8 names nothing at all rather than the empty
// name, which would be the key or the resource itself.
std::optional<std::wstring> WideName(const char* name) {
    if (name == nullptr || *name == '\0') {
        return std::wstring();
    }
    std::wstring wide = WideFromUtf8(name);
    if (wide.empty()) {
        return std::nullopt;
    }
    return wide;
}

const wchar_t* OrNull(const char* name, const std::wstring& wide) {
    return name != nullptr ? wide.c_str() : nullptr;
}

} // namespace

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
    return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                       iconType | MB_OK | MB_TASKMODAL);
}

bool HasStandardError() {
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    return GetConsoleWindow() != nullptr ||
           (standardError != nullptr && standardError != INVALID_HANDLE_VALUE);
}

std::uintptr_t OpenWithShell(HWND__* owner, const char* file, const char* directory,
                             int showCommand) {
    const std::optional<std::wstring> wideFile = WideName(file);
    const std::optional<std::wstring> wideDirectory = WideName(directory);
    if (!wideFile || !wideDirectory) {
        return SE_ERR_FNF;
    }
    return reinterpret_cast<std::uintptr_t>(
        ShellExecuteW(owner, L"open", wideFile->c_str(), nullptr, OrNull(directory, *wideDirectory),
                      showCommand));
}

long OpenRegistryKey(std::uintptr_t root, const char* subKey, std::uintptr_t& key) {
    key = 0;
    const std::optional<std::wstring> name = WideName(subKey);
    if (!name) {
        return ERROR_FILE_NOT_FOUND;
    }
    HKEY opened = nullptr;
    const LONG status = RegOpenKeyExW(reinterpret_cast<HKEY>(root), OrNull(subKey, *name), 0,
                                      KEY_QUERY_VALUE, &opened);
    key = reinterpret_cast<std::uintptr_t>(opened);
    return status;
}

long QueryRegistryDefault(std::uintptr_t key, const char* subKey, char* value, long& size) {
    const std::optional<std::wstring> name = WideName(subKey);
    if (!name) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Read wide, then measured and handed over in UTF-8, as RegQueryValue would in the code page.
    const auto root = reinterpret_cast<HKEY>(key);
    LONG bytes = 0;
    LONG status = RegQueryValueW(root, OrNull(subKey, *name), nullptr, &bytes);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    std::wstring wide(static_cast<std::size_t>(bytes) / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<LONG>(wide.size() * sizeof(wchar_t));
    status = RegQueryValueW(root, OrNull(subKey, *name), wide.data(), &bytes);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    wide.resize(std::wcslen(wide.c_str()));
    const std::string text = Utf8FromWide(wide);
    const auto needed = static_cast<long>(text.size() + 1);
    if (value != nullptr && needed > size) {
        status = ERROR_MORE_DATA;
    } else if (value != nullptr) {
        std::memcpy(value, text.c_str(), text.size() + 1);
    }
    size = needed;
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
    // A number below 65536 in the place of a pointer is an id, the same in both forms.
    const auto wideResourceName = [](const char* text) -> std::optional<std::wstring> {
        return IS_INTRESOURCE(text) ? std::wstring() : WideName(text);
    };
    const std::optional<std::wstring> wideName = wideResourceName(name);
    const std::optional<std::wstring> wideType = wideResourceName(type);
    if (!wideName || !wideType) {
        return nullptr;
    }
    const auto form = [](const char* text, const std::wstring& wide) {
        return IS_INTRESOURCE(text) ? reinterpret_cast<LPCWSTR>(text) : wide.c_str();
    };
    return FindResourceW(GetModuleHandleW(nullptr), form(name, *wideName), form(type, *wideType));
}

const void* ProgramResourceBytes(const void* resource, std::size_t& size) {
    HMODULE module = GetModuleHandleW(nullptr);
    auto found = static_cast<HRSRC>(const_cast<void*>(resource));
    size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    return loaded != nullptr ? LockResource(loaded) : nullptr;
}

} // namespace platform
