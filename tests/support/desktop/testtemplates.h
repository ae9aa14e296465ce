// The dialog templates of the desktop tests, installed once before any test runs.
#pragma once

#include "framework/base/wintypes.h"

namespace testtemplates {

// Shaped like the status window: 66 x 62 dialog units with caption, system menu, minimise and
// maximise boxes, filled by black-framed static control `pictureId`.
inline constexpr UINT statusLikeDialog = 200;
inline constexpr int pictureId = 1027;

// The same without a maximise box.
inline constexpr UINT noMaximizeBoxDialog = 201;

// A canvas control to paint on and three small controls for the default painting: black-framed
// and left to the layer, black-framed and bound to a CStatic, and without a frame.
inline constexpr UINT paintDialog = 202;
inline constexpr int canvasId = 1100;
inline constexpr int unboundFrameId = 1101;
inline constexpr int boundFrameId = 1102;
inline constexpr int plainId = 1103;

// A grid of `crowdSize` small controls, ids crowdFirstId onwards.
inline constexpr UINT crowdedDialog = 203;
inline constexpr int crowdFirstId = 1200;
inline constexpr int crowdSize = 32;

// The status-like dialog with a sizing border.
inline constexpr UINT sizingBorderDialog = 204;

// No template has this id.
inline constexpr UINT missingDialog = 299;

void Install();

} // namespace testtemplates
