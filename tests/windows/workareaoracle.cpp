/*
 * Asks the platform directly for each monitor's work area and for a window's outer screen
 * rectangle. Each RECT becomes a platform::Rect in left, top, right, bottom order.
 */
#include "tests/windows/workareaoracle.h"

#include <windows.h>

namespace workareaoracle {

namespace {

BOOL CALLBACK Collect(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& area = info.rcWork;
        reinterpret_cast<std::vector<platform::Rect>*>(data)->push_back(
            {area.left, area.top, area.right, area.bottom});
    }
    // Returning TRUE keeps the enumeration going, so a monitor whose info cannot be read is
    // skipped rather than ending the list.
    return TRUE;
}

} // namespace

std::vector<platform::Rect> WorkAreas() {
    std::vector<platform::Rect> areas;
    EnumDisplayMonitors(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

platform::Rect WindowRect(HWND__* window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace workareaoracle
