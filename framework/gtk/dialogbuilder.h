// Builds the windows of a dialog template: the top-level window with its title bar and client
// area, and one child window per control.
#pragma once

#include "framework/gtk/windowrecord.h"
#include "framework/resources/resources.h"

namespace dialogbuilder {

// The top-level window, not yet shown, at the template's position and size.
HWND Build(const DialogTemplate& dialog);

} // namespace dialogbuilder
