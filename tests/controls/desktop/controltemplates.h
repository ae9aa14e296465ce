// The dialog template of the controls' desktop tests: static controls of each alignment to
// attach link labels to, and room for a level meter.
#pragma once

#include "framework/base/wintypes.h"

namespace controltemplates {

inline constexpr const char* applicationName = "Quorvel controls tests";

inline constexpr UINT linksDialog = 400;
// Left aligned, with the text "Quorvel link"; at (8, 8) dialog units, 100 x 12.
inline constexpr int textLinkId = 1301;
// Left aligned, without text; at (8, 24), 100 x 12.
inline constexpr int emptyLinkId = 1302;
// SS_CENTER, "centred"; at (8, 40), 100 x 20.
inline constexpr int centredLinkId = 1303;
// SS_RIGHT, "right"; at (8, 64), 100 x 12.
inline constexpr int rightLinkId = 1304;
// SS_CENTERIMAGE, "middle"; at (120, 8), 60 x 30.
inline constexpr int middleLinkId = 1305;
// Left aligned, "kept"; at (120, 44), 60 x 20.
inline constexpr int keptLinkId = 1306;

// Where the template puts a control, in pixels of the client area.
RECT TemplateRect(int id);

void Install();

} // namespace controltemplates
