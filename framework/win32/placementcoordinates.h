// The coordinates of a placement record on Windows. WINDOWPLACEMENT holds a tool window's
// rectangles on the screen, and every other top-level window's in workspace coordinates, whose
// origin is the top-left corner of the primary monitor's work area: with a task bar at the left
// or the top of that monitor the two differ by the task bar's size.
#pragma once

#include "framework/base/platformtypes.h"

#include <vector>

// `screenAreas` (work areas on the screen) in the coordinates of the placement record of a
// window that is a tool window or not; `workspaceOrigin` is where the primary monitor's work
// area begins on the screen.
std::vector<platform::Rect> InPlacementCoordinates(std::vector<platform::Rect> screenAreas,
                                                   bool toolWindow,
                                                   platform::Point workspaceOrigin);
