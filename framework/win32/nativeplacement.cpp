// Window placement over the platform, keeping a restored window within reach of the monitors'
// work areas.
#include "framework/win32/nativeplacement.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace native {

namespace {

static_assert(sizeof(WINDOWPLACEMENT) == 44);

BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<RECT>*>(data)->push_back(info.rcWork);
    }
    return TRUE;
}

std::vector<RECT> WorkAreas() {
    std::vector<RECT> areas;
    EnumDisplayMonitors(nullptr, nullptr, CollectWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

bool Overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The title bar of a window whose outer rectangle is `rect`: what the user must reach to move
// it.
RECT TitleBarOf(const RECT& rect) {
    const int height = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    return {rect.left, rect.top, rect.right, std::min<LONG>(rect.bottom, rect.top + height)};
}

// `rect` moved just inside `area`, as far as its size allows, its top-left corner first.
RECT MovedInside(const RECT& rect, const RECT& area) {
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG left = std::max(area.left, std::min(rect.left, area.right - width));
    const LONG top = std::max(area.top, std::min(rect.top, area.bottom - height));
    return {left, top, left + width, top + height};
}

RECT WithinReach(const RECT& rect) {
    const std::vector<RECT> areas = WorkAreas();
    const RECT titleBar = TitleBarOf(rect);
    if (areas.empty() || std::any_of(areas.begin(), areas.end(),
                                     [&](const RECT& area) { return Overlaps(titleBar, area); })) {
        return rect;
    }
    MONITORINFO nearest{};
    nearest.cbSize = sizeof nearest;
    GetMonitorInfoA(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &nearest);
    return MovedInside(rect, nearest.rcWork);
}

} // namespace

bool GetPlacement(Window window, void* placement) {
    auto* record = static_cast<WINDOWPLACEMENT*>(placement);
    record->length = sizeof *record;
    return GetWindowPlacement(window, record) != FALSE;
}

bool SetPlacement(Window window, const void* placement) {
    WINDOWPLACEMENT record = *static_cast<const WINDOWPLACEMENT*>(placement);
    record.length = sizeof record;
    record.rcNormalPosition = WithinReach(record.rcNormalPosition);
    // The minimised position has no meaning for the layer's windows.
    record.flags &= ~static_cast<UINT>(WPF_SETMINPOSITION);
    return SetWindowPlacement(window, &record) != FALSE;
}

} // namespace native
