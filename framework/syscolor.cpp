#include "framework/syscolor.h"

COLORREF GetSysColor(int index) {
    // The classic light-grey face shared by buttons, dialogs and menus.
    switch (index) {
    case COLOR_MENU:
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    default:
        return RGB(0, 0, 0);
    }
}
