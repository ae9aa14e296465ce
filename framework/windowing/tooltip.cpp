// What a tooltip control does alike on every desktop: it belongs to a live window.
#include "framework/windowing/tooltip.h"

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    if (parent == nullptr || !IsWindow(parent->m_hWnd)) {
        return FALSE;
    }
    m_pParent = parent;
    return TRUE;
}
