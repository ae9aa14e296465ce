#include "controls/linklayout.h"

#include "framework/resources/resources.h"
#include "framework/windowing/staticcontrol.h"

RECT FitRectToText(const RECT& window, SIZE text, DWORD style) {
    RECT fitted = window;
    // Signed halving truncates toward zero, as the platform's integer division does.
    if ((style & SS_CENTERIMAGE) != 0) {
        const LONG share = (window.bottom - window.top - text.cy) / 2;
        fitted.top += share;
        fitted.bottom -= share;
    } else {
        fitted.bottom = fitted.top + text.cy;
    }
    // Single bits, SS_CENTER first: a style whose type has both bits counts as centred.
    if ((style & SS_CENTER) != 0) {
        const LONG share = (window.right - window.left - text.cx) / 2;
        fitted.left += share;
        fitted.right -= share;
    } else if ((style & SS_RIGHT) != 0) {
        fitted.left = fitted.right - text.cx;
    } else {
        fitted.right = fitted.left + text.cx;
    }
    return fitted;
}

bool IsPointerOver(POINT pointer, const RECT& window) {
    return pointer.x >= window.left && pointer.x < window.right && pointer.y >= window.top &&
           pointer.y < window.bottom;
}

COLORREF LinkTextColor(const LinkColors& colors, bool hover, bool visited) {
    if (hover) {
        return colors.hover;
    }
    return visited ? colors.visited : colors.link;
}
