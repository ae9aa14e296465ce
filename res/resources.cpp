#include "res/resource.h"

#include "framework/resources/resources.h"
#include "res/iconxpm.h"

#include <array>

namespace {

constexpr std::array strings{StringResource{AFX_IDS_APP_TITLE, "Quorvel"}};

const std::array icons{IconResource{IDR_MAINFRAME, quorvelIconXpm}};

// The status window: a 66 x 62 dialog-unit pop-up with caption, system menu and minimise and
// maximise boxes, whose whole client area is the black-framed, centre-image static control 1027.
constexpr std::array statusItems{
    DialogItemTemplate{IDC_PICTURE, "Static", "",
                       WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_BLACKFRAME, 0, 0, 66, 60},
};

constexpr std::array dialogs{DialogTemplate{
    IDD_QUORVEL_DIALOG, "Moltane",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
        DS_MODALFRAME | DS_SETFONT,
    WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, 0, 0, 66, 62, "MS Sans Serif", 8, statusItems}};

static_assert(dialogs[0].style == 0x90CB00C0);
static_assert(dialogs[0].extendedStyle == 0x00040080);
static_assert(statusItems[0].style == 0x50000207);

} // namespace

void InstallQuorvelResources() {
    AfxSetStringTable(strings);
    AfxSetIconResources(icons);
    AfxSetDialogTemplates(dialogs);
}
