/*
 * Builds the dialog templates of the desktop tests at compile time; Install hands the whole table
 * to the framework. Each template gives its id, caption, styles, extended styles, position and
 * size in dialog units, font, and one of three item arrays. The items of the crowded dialog are
 * generated by a constexpr function instead of being listed.
 */
#include "tests/support/desktop/testtemplates.h"

#include "framework/resources/resources.h"

#include <array>

namespace testtemplates {
namespace {

// DS_SETFONT goes with the font name and point size that every template below supplies.
constexpr DWORD framedDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                    WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD staticStyle = WS_CHILD | WS_VISIBLE;

// One picture control at 0,0, 66 x 60, inside the 66 x 62 dialogs that use it.
constexpr std::array pictureItems{
    DialogItemTemplate{pictureId, "Static", "", staticStyle | SS_CENTERIMAGE | SS_BLACKFRAME, 0, 0,
                       66, 60},
};

constexpr std::array paintItems{
    DialogItemTemplate{canvasId, "Static", "", staticStyle, 8, 8, 48, 32},
    DialogItemTemplate{unboundFrameId, "Static", "", staticStyle | SS_BLACKFRAME, 64, 8, 12, 8},
    DialogItemTemplate{boundFrameId, "Static", "", staticStyle | SS_BLACKFRAME, 80, 8, 12, 8},
    DialogItemTemplate{plainId, "Static", "", staticStyle | SS_CENTERIMAGE, 96, 8, 12, 8},
};

constexpr int crowdColumns = 8;

constexpr std::array<DialogItemTemplate, crowdSize> CrowdItems() {
    std::array<DialogItemTemplate, crowdSize> items{};
    // Laid out row by row: item i sits in column i % 8 and row i / 8, 10 units apart from 4,4, so
    // i = 9 lands at 14,14. With 32 items there are 4 rows; the last row ends at 4 + 30 + 8 = 42
    // of a 44-unit height, and the last column at 4 + 70 + 8 = 82 of 84.
    for (int i = 0; i < crowdSize; ++i) {
        items[i] = DialogItemTemplate{static_cast<UINT>(crowdFirstId + i),
                                      "Static",
                                      "",
                                      staticStyle,
                                      4 + 10 * (i % crowdColumns),
                                      4 + 10 * (i / crowdColumns),
                                      8,
                                      8};
    }
    return items;
}
constexpr std::array crowdItems = CrowdItems();

constexpr std::array dialogs{
    DialogTemplate{statusLikeDialog, "A caption longer than the window is wide", framedDialogStyle,
                   WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, 0, 0, 66, 62, "MS Sans Serif", 8,
                   pictureItems},
    DialogTemplate{noMaximizeBoxDialog, "No maximise box", framedDialogStyle & ~WS_MAXIMIZEBOX, 0,
                   0, 0, 66, 62, "MS Sans Serif", 8, pictureItems},
    DialogTemplate{paintDialog, "Painting", framedDialogStyle, 0, 0, 0, 120, 48, "MS Sans Serif", 8,
                   paintItems},
    DialogTemplate{sizingBorderDialog, "Sizing border", framedDialogStyle | WS_THICKFRAME, 0, 0, 0,
                   66, 62, "MS Sans Serif", 8, pictureItems},
    DialogTemplate{crowdedDialog, "Crowded", framedDialogStyle, 0, 0, 0, 84, 44, "MS Sans Serif", 8,
                   crowdItems},
};

} // namespace

void Install() {
    AfxSetDialogTemplates(dialogs);
}

} // namespace testtemplates
