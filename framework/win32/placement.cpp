// Window placement through the platform's WINDOWPLACEMENT, whose layout the layer's record
// shares, and the monitors' work areas in the record's coordinates.
#include "framework/windowing/backend.h"

#include "framework/win32/placementcoordinates.h"

#include <windows.h>

#include <cstring>
#include <utility>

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

// Where the primary monitor's work area begins on the screen: the origin of workspace
// coordinates.
platform::Point WorkspaceOrigin() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
        return {0, 0};
    }
    return {info.rcWork.left, info.rcWork.top};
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

std::vector<Rect> WorkAreas(Window window) {
    std::vector<Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, CollectWorkArea, reinterpret_cast<LPARAM>(&areas));
    const bool toolWindow = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    return InPlacementCoordinates(std::move(areas), toolWindow, WorkspaceOrigin());
}

} // namespace platform
