#include "framework/windowing/tooltip.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, const RECT*, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || !IsWindow(window->m_hWnd)) {
        return FALSE;
    }
    m_hToolWnd = window->m_hWnd;
    m_nToolId = id;
    gtk_widget_set_tooltip_text(m_hToolWnd->widget, toolkittext::Readable(text));
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || window->m_hWnd != m_hToolWnd ||
        id != m_nToolId || !IsWindow(m_hToolWnd)) {
        return;
    }
    gtk_widget_set_tooltip_text(m_hToolWnd->widget, toolkittext::Readable(text));
}
