// The level bar, the same on every desktop: a child of a live top-level window, and a level that
// is always a number from 0 to 1.
#include "framework/windowing/levelbarwindow.h"

#include "framework/windowing/backend.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsLevelBar(HWND window) {
    return IsWindow(window) && platform::IsLevelBar(window);
}

} // namespace

HWND CreateLevelBarWindow(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    HWND parentWindow = parent != nullptr ? parent->m_hWnd : nullptr;
    if (!IsWindow(parentWindow) || platform::ParentOf(parentWindow) != nullptr) {
        return nullptr;
    }
    return platform::CreateLevelBar(parentWindow, rect, id, style, name != nullptr ? name : "");
}

BOOL SetLevelBarValue(HWND window, double level) {
    if (!IsLevelBar(window)) {
        return FALSE;
    }
    // A level that is no number shows as none.
    platform::SetLevel(window, std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0));
    return TRUE;
}

double GetLevelBarValue(HWND window) {
    return IsLevelBar(window) ? platform::Level(window) : -1.0;
}
