// A tooltip control, the same on every desktop: it belongs to a live window and shows one tool.
#include "framework/windowing/tooltip.h"

#include "framework/windowing/backend.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    if (parent == nullptr || !IsWindow(parent->m_hWnd)) {
        return FALSE;
    }
    m_pParent = parent;
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, const RECT*, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || !IsWindow(window->m_hWnd)) {
        return FALSE;
    }
    m_hToolWnd = window->m_hWnd;
    m_nToolId = id;
    return platform::SetToolTipText(m_hToolWnd, text != nullptr ? text : "") ? TRUE : FALSE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || window->m_hWnd != m_hToolWnd ||
        id != m_nToolId || !IsWindow(m_hToolWnd)) {
        return;
    }
    platform::SetToolTipText(m_hToolWnd, text != nullptr ? text : "");
}
