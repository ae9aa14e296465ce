// An animation whose every step writes the whole picture but changes only a corner: what a
// control that repaints only the pixels a frame changed must repaint only there.
#pragma once

#include "tests/picture/gifbuilder.h"

// 40 x 30, played in a loop: red everywhere, then the same with a blue 4 x 3 bottom-right
// corner (x 36 to 40, y 27 to 30), disposed of to the background. Each step writes every pixel
// of the picture (the second frame, then the background and the first frame again at the loop's
// restart), and changes only the corner.
Bytes CornerAnimation();
