/*
 * Converts dialog-template units to pixels: a unit is a quarter of the base width across and an
 * eighth of the base height down, scaled by dpi over 96.
 */
#include "framework/windowing/dialogunits.h"

#include "framework/base/muldiv.h"
#include "framework/graphics/display.h"

// With base x 6 at 96 dpi, 100 units give 100*576/384 = 150 pixels; at 144 dpi they give 225.
int DialogUnitsAcross(int dialogUnits, DialogBaseUnits base, unsigned dpi) {
    return MulDiv(dialogUnits, base.x * static_cast<int>(dpi),
                  4 * static_cast<int>(USER_DEFAULT_SCREEN_DPI));
}

int DialogUnitsDown(int dialogUnits, DialogBaseUnits base, unsigned dpi) {
    return MulDiv(dialogUnits, base.y * static_cast<int>(dpi),
                  8 * static_cast<int>(USER_DEFAULT_SCREEN_DPI));
}
