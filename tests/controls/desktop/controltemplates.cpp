/*
 * Builds the one dialog template the desktop control tests use, and turns its item positions into
 * pixels. Install hands the dialog table to AfxSetDialogTemplates so a dialog with the id
 * linksDialog can be made. TemplateRect searches the same item array by id, so the rectangles
 * tests expect come from the very data that lays out the dialog.
 */
#include "tests/controls/desktop/controltemplates.h"

#include "framework/resources/resources.h"
#include "framework/windowing/staticcontrol.h"

#include <array>

namespace controltemplates {
namespace {

constexpr DWORD linkStyle = WS_CHILD | WS_VISIBLE;

constexpr std::array linkItems{
    DialogItemTemplate{textLinkId, "Static", "Quorvel link", linkStyle, 8, 8, 100, 12},
    DialogItemTemplate{emptyLinkId, "Static", "", linkStyle, 8, 24, 100, 12},
    DialogItemTemplate{centredLinkId, "Static", "centred", linkStyle | SS_CENTER, 8, 40, 100, 20},
    DialogItemTemplate{rightLinkId, "Static", "right", linkStyle | SS_RIGHT, 8, 64, 100, 12},
    DialogItemTemplate{middleLinkId, "Static", "middle", linkStyle | SS_CENTERIMAGE, 120, 8, 60,
                       30},
    DialogItemTemplate{keptLinkId, "Static", "kept", linkStyle, 120, 44, 60, 20},
};

constexpr std::array dialogs{
    DialogTemplate{linksDialog, "Links",
                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0,
                   0, 0, 200, 110, "MS Sans Serif", 8, linkItems},
};

// Dialog units of the template font: 6 x 13 pixels to 4 x 8 units, rounded half away from 0.
LONG Across(int units) {
    // For example, x = 8 gives (48 + 2) / 4 = 12 pixels, and a width of 100 gives 150.
    return (units * 6 + 2) / 4;
}
LONG Down(int units) {
    // For example, a height of 12 gives (156 + 4) / 8 = 20 pixels.
    return (units * 13 + 4) / 8;
}

} // namespace

RECT TemplateRect(int id) {
    for (const DialogItemTemplate& item : linkItems) {
        if (static_cast<int>(item.id) == id) {
            // Position and size are each converted on their own, and the far edge is their sum.
            return RECT{Across(item.x), Down(item.y), Across(item.x) + Across(item.width),
                        Down(item.y) + Down(item.height)};
        }
    }
    // An id not in the template gives an all-zero rectangle.
    return RECT{};
}

void Install() {
    AfxSetDialogTemplates(dialogs);
}

} // namespace controltemplates
