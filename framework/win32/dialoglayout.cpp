/*
 * Converts a dialog template into the font it names and a pixel layout, scaling each template
 * coordinate across or down with the given base units and DPI.
 */
#include "framework/win32/dialoglayout.h"

#include "framework/resources/resources.h"

DialogFont FontOf(const DialogTemplate& dialog) {
    if ((dialog.style & DS_SETFONT) == 0) {
        return {false, {}, 0};
    }
    // A template that sets DS_SETFONT but has no face name still counts as named, with an empty
    // face.
    return {true, dialog.fontName != nullptr ? dialog.fontName : "", dialog.fontPoints};
}

DialogLayout LayOutDialog(const DialogTemplate& dialog, DialogBaseUnits baseUnits, unsigned dpi) {
    DialogLayout layout{{DialogUnitsAcross(dialog.width, baseUnits, dpi),
                         DialogUnitsDown(dialog.height, baseUnits, dpi)},
                        {}};
    for (const DialogItemTemplate& item : dialog.items) {
        const int left = DialogUnitsAcross(item.x, baseUnits, dpi);
        const int top = DialogUnitsDown(item.y, baseUnits, dpi);
        // The right and bottom edges convert the width and height on their own and add them to the
        // converted left and top, rather than converting the far edge.
        layout.items.push_back({static_cast<int>(item.id),
                                {left, top, left + DialogUnitsAcross(item.width, baseUnits, dpi),
                                 top + DialogUnitsDown(item.height, baseUnits, dpi)}});
    }
    return layout;
}
