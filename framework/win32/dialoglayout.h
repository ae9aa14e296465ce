// A dialog template of the application's resources (resources.h) laid out in pixels, as the
// Windows backend places a dialog's window and controls itself.
#pragma once

#include "framework/base/platformtypes.h"
#include "framework/windowing/dialogunits.h"

#include <string>
#include <vector>

// Only named here, as in dialogtemplate.h: the sources that include this one include <windows.h>.
struct DialogTemplate;

// The font a template names (DS_SETFONT); none, the system's font, otherwise.
struct DialogFont {
    bool named;
    std::string face;
    int points;
};
DialogFont FontOf(const DialogTemplate& dialog);

// Where a template puts the dialog's client area and controls in pixels at `dpi` dots per inch,
// for a font whose average character at 96 dpi is `baseUnits`.
struct DialogLayout {
    struct Item {
        int id;
        platform::Rect rect;
    };
    platform::Size client;
    std::vector<Item> items;
};
DialogLayout LayOutDialog(const DialogTemplate& dialog, DialogBaseUnits baseUnits, unsigned dpi);
