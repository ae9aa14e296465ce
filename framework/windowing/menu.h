// CMenu: a popup menu of commands, some with a check mark, shown where the user asked for it
// until an item is chosen or the menu is dismissed.
#pragma once

#include "framework/base/cstring.h"
#include "framework/base/wintypes.h"

#include <vector>

class CWnd;

// AppendMenu's kinds of item, and CheckMenuItem's states (items are found by their command).
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// TrackPopupMenu's flags: the menu's left edge at the point, and the command chosen as its
// result, which is how the layer always reports a choice (it sends no WM_COMMAND).
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    // An empty popup menu; any items it had are dropped.
    BOOL CreatePopupMenu();
    // A command item with `text` (an "&" marks the next letter as the item's key; "&&" is an
    // "&"), checked with MF_CHECKED, or a separator (MF_SEPARATOR, no id or text).
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    // Checks or unchecks the item of command `id`: its state before (MF_CHECKED or
    // MF_UNCHECKED), or (UINT)-1 when no item has that command.
    UINT CheckMenuItem(UINT id, UINT check);
    // Shows the menu with its top left corner at (x, y) on the screen, over `owner`'s window,
    // and waits until the user chooses or dismisses it: the command chosen, 0 for none (or when
    // there is no window or no menu).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

private:
    struct Item {
        UINT_PTR id;
        CString text;
        bool checked;
        bool separator;
    };
    std::vector<Item> m_items;
    bool m_created = false;
};
