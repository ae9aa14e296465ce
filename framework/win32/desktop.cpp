// The desktop's services over the platform: colours, display, message boxes, the shell, the
// registry and cursors.
#include "framework/graphics/cursor.h"
#include "framework/graphics/display.h"
#include "framework/graphics/syscolors.h"
#include "framework/shell/messagebox.h"
#include "framework/shell/registry.h"
#include "framework/shell/shell.h"
#include "framework/windowing/winapp.h"

#include "framework/win32/nativedesktop.h"

#include <mutex>
#include <set>

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOWTEXT:
    case COLOR_HIGHLIGHT:
    case COLOR_BTNFACE:
        return native::GetSysColor(index);
    default:
        return 0;
    }
}

int GetDisplayPixelsPerInch() {
    return native::GetDisplayPixelsPerInch();
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    const CWinApp* app = AfxGetApp();
    const char* title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    // One OK button whatever else was asked for, as on the other desktop.
    return native::ShowMessageBox(text != nullptr ? text : "", title, (type & MB_ICONMASK) | MB_OK);
}

HINSTANCE ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters,
                       LPCTSTR directory, INT showCommand) {
    return reinterpret_cast<HINSTANCE>(
        native::OpenWithShell(owner, verb, file, parameters, directory, showCommand));
}

LONG RegOpenKeyEx(HKEY root, LPCTSTR subKey, DWORD, REGSAM access, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    // Read only, as on the other desktop.
    if ((access & ~KEY_QUERY_VALUE) != 0) {
        return ERROR_ACCESS_DENIED;
    }
    std::uintptr_t key = 0;
    const LONG status =
        native::RegOpenForReading(reinterpret_cast<std::uintptr_t>(root), subKey, &key);
    *result = reinterpret_cast<HKEY>(key);
    return status;
}

LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR value, LONG* size) {
    if (size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    long bytes = *size;
    const LONG status =
        native::RegQueryDefault(reinterpret_cast<std::uintptr_t>(key), subKey, value, &bytes);
    *size = static_cast<LONG>(bytes);
    return status;
}

LONG RegCloseKey(HKEY key) {
    return native::RegCloseKey(reinterpret_cast<std::uintptr_t>(key));
}

namespace {

// The cursors AfxLoadThemeCursor made and not yet destroyed: DestroyCursor destroys no other.
std::mutex cursorsMutex;
std::set<HCURSOR> madeCursors;

} // namespace

HCURSOR AfxLoadThemeCursor(LPCTSTR name) {
    HCURSOR cursor = native::LoadSystemCursor(name != nullptr ? name : "");
    if (cursor != nullptr) {
        const std::scoped_lock lock(cursorsMutex);
        madeCursors.insert(cursor);
    }
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    const std::scoped_lock lock(cursorsMutex);
    if (madeCursors.erase(cursor) == 0) {
        return FALSE;
    }
    return native::DestroyCursor(cursor) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    return native::SetCursor(cursor);
}

BOOL GetCursorPos(POINT* point) {
    int x = 0;
    int y = 0;
    if (point == nullptr || !native::GetCursorPos(x, y)) {
        return FALSE;
    }
    *point = POINT{x, y};
    return TRUE;
}
