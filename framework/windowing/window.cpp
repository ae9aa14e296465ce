// What a window does alike on every desktop: moving data through DoDataExchange, and the
// handlers whose default is to do nothing.
#include "framework/windowing/window.h"

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.m_hWnd != nullptr || exchange == nullptr || exchange->m_pDlgWnd == nullptr) {
        return;
    }
    control.SubclassWindow(exchange->m_pDlgWnd->GetDlgItem(id));
}

void CWnd::OnTimer(UINT_PTR) {}

void CWnd::OnDestroy() {}

HCURSOR CWnd::OnQueryDragIcon() {
    return nullptr;
}

void CWnd::OnPostedMessage(UINT, WPARAM, LPARAM) {}

BOOL CWnd::OnNeedToolTipText(CString&) {
    return FALSE;
}

BOOL CWnd::OnReflectedCommand(UINT) {
    return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return FALSE;
}
