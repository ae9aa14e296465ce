#include "framework/syscolor.h"

COLORREF GetSysColor(int index) {
    // The classic light-grey face of buttons and dialogs.
    switch (index) {
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    default:
        return RGB(0, 0, 0);
    }
}
