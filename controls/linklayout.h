// The geometry and colour rules of the link label, apart from any window: fitting a window to
// its text, whether the pointer is over the link, and which colour the text takes.
#pragma once

#include "framework/base/wintypes.h"

// `window` (in its parent's client area) fitted to a text of `text` pixels by the alignment
// bits of `style`. Vertically: SS_CENTERIMAGE shrinks it evenly at top and bottom, otherwise its
// bottom moves to top + text height. Horizontally: the SS_CENTER bit shrinks it evenly at both
// sides, else the SS_RIGHT bit moves its left to right - text width, else its right moves to
// left + text width. Each even share is the difference halved toward zero, so a text larger than
// the window makes it grow on both sides.
RECT FitRectToText(const RECT& window, SIZE text, DWORD style);

// The pointer is over the link when it lies in the window rectangle, the left and top edges
// included, the right and bottom ones not.
bool IsPointerOver(POINT pointer, const RECT& window);

struct LinkColors {
    COLORREF link;
    COLORREF visited;
    COLORREF hover;
};

// The hover colour while the pointer is over the link, else the visited colour once followed,
// else the link colour.
COLORREF LinkTextColor(const LinkColors& colors, bool hover, bool visited);
