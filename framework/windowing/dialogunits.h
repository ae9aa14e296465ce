// Dialog units, the measure of dialog templates, in pixels: a dialog has the layout its font
// gives it at 96 dpi, scaled by its window's DPI. Plain types only: the Windows backend lays
// dialogs out beside <windows.h>.
#pragma once

// The average character of a dialog's font at 96 dpi, in pixels: a dialog unit is a quarter of
// it across and an eighth of it down.
struct DialogBaseUnits {
    int x;
    int y;
};

// The templates' 8-point "MS Sans Serif" where the desktop has no such font to measure.
inline constexpr DialogBaseUnits templateFontBaseUnits{6, 13};

int DialogUnitsAcross(int dialogUnits, DialogBaseUnits base, unsigned dpi);
int DialogUnitsDown(int dialogUnits, DialogBaseUnits base, unsigned dpi);
