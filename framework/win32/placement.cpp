// Window placement through the platform's WINDOWPLACEMENT, whose layout the layer's record
// shares, and the monitors' work areas.
#include "framework/windowing/backend.h"

#include <windows.h>

#include <cstring>

namespace {

static_assert(sizeof(WINDOWPLACEMENT) == sizeof(platform::WindowPlacement));

BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& area = info.rcWork;
        reinterpret_cast<std::vector<platform::Rect>*>(data)->push_back(
            platform::Rect{area.left, area.top, area.right, area.bottom});
    }
    return TRUE;
}

} // namespace

namespace platform {

bool GetPlacement(Window window, WindowPlacement& placement) {
    WINDOWPLACEMENT record{};
    record.length = sizeof record;
    if (!GetWindowPlacement(window, &record)) {
        return false;
    }
    std::memcpy(&placement, &record, sizeof placement);
    return true;
}

bool SetPlacement(Window window, const WindowPlacement& placement) {
    WINDOWPLACEMENT record{};
    std::memcpy(&record, &placement, sizeof record);
    return SetWindowPlacement(window, &record) != FALSE;
}

std::vector<Rect> WorkAreas() {
    std::vector<Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, CollectWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace platform
