// Popup menus over the platform's own: made for one showing, tracked until the user chooses,
// and destroyed.
#include "framework/windowing/backend.h"

#include "framework/win32/widetext.h"

#include <windows.h>

namespace platform {

std::uintptr_t ShowPopupMenu(Window owner, const std::vector<MenuItem>& items, Point at) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return 0;
    }
    for (const MenuItem& item : items) {
        if (item.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.id,
                        WideFromUtf8(item.text).c_str());
        }
    }
    // The owner must be the foreground window, or the menu stays open when the user clicks
    // elsewhere; TPM_RETURNCMD gives the choice here instead of as a WM_COMMAND.
    HWND topLevel = GetAncestor(owner, GA_ROOT);
    SetForegroundWindow(topLevel);
    const BOOL chosen =
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x,
                       at.y, 0, topLevel, nullptr);
    DestroyMenu(menu);
    return static_cast<std::uintptr_t>(chosen);
}

} // namespace platform
