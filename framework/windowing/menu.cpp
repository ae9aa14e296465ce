// A popup menu, the same on every desktop: its items and check marks are kept here; the backend
// only shows them and tells which was chosen.
#include "framework/windowing/menu.h"

#include "framework/windowing/backend.h"
#include "framework/windowing/window.h"

#include <algorithm>

BOOL CMenu::CreatePopupMenu() {
    m_items.clear();
    m_created = true;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
    if (!m_created) {
        return FALSE;
    }
    if ((flags & MF_SEPARATOR) != 0) {
        m_items.push_back(Item{0, CString(), false, true});
        return TRUE;
    }
    // Command 0 is what TrackPopupMenu answers for no choice.
    if (id == 0 || text == nullptr) {
        return FALSE;
    }
    m_items.push_back(Item{id, CString(text), (flags & MF_CHECKED) != 0, false});
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    const auto item = std::find_if(m_items.begin(), m_items.end(), [id](const Item& each) {
        return !each.separator && each.id == id;
    });
    if (item == m_items.end()) {
        return static_cast<UINT>(-1);
    }
    const UINT before = item->checked ? MF_CHECKED : MF_UNCHECKED;
    item->checked = (check & MF_CHECKED) != 0;
    return before;
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner) {
    if (!m_created || m_items.empty() || owner == nullptr || !IsWindow(owner->GetSafeHwnd())) {
        return 0;
    }
    std::vector<platform::MenuItem> items;
    items.reserve(m_items.size());
    for (const Item& item : m_items) {
        items.push_back(platform::MenuItem{item.id, item.text.str(), item.checked, item.separator});
    }
    const std::uintptr_t chosen =
        platform::ShowPopupMenu(owner->GetSafeHwnd(), items, platform::Point{x, y});
    // Only a command of this menu; BOOL carries it as MFC's TPM_RETURNCMD does.
    return static_cast<BOOL>(chosen);
}
