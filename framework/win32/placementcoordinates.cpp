/*
 * Shifts monitor work areas from screen into placement coordinates, leaving a tool window's
 * unchanged.
 */
#include "framework/win32/placementcoordinates.h"

std::vector<platform::Rect> InPlacementCoordinates(std::vector<platform::Rect> screenAreas,
                                                   bool toolWindow,
                                                   platform::Point workspaceOrigin) {
    if (toolWindow) {
        return screenAreas;
    }
    // Origin (48, 0): a left edge at 48 becomes 0.
    for (platform::Rect& area : screenAreas) {
        area = platform::Rect{area.left - workspaceOrigin.x, area.top - workspaceOrigin.y,
                              area.right - workspaceOrigin.x, area.bottom - workspaceOrigin.y};
    }
    return screenAreas;
}
