/*
 * Only these three colour indices reach the platform backend; every other index gives 0.
 */
#include "framework/graphics/syscolors.h"

#include "framework/graphics/backend.h"

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOWTEXT:
    case COLOR_HIGHLIGHT:
    case COLOR_BTNFACE:
        return platform::SystemColor(index);
    default:
        return 0;
    }
}
