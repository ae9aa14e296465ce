// CToolTipCtrl: the tip that a window shows while the pointer rests on it. The toolkit watches
// the pointer itself, so no messages need relaying.
#pragma once

#include "framework/windowing/window.h"

class CToolTipCtrl {
public:
    // Makes the tooltip control for the tools of `parent`'s windows; style is unused.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Shows `text` over `window`; `area` (the window's client area) and `id` name the tool. One
    // tool a window: a second one replaces the first.
    BOOL AddTool(CWnd* window, LPCTSTR text, const RECT* area, UINT_PTR id);
    // Replaces the text of the tool `id` of `window`; does nothing for an unknown tool.
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id);

private:
    CWnd* m_pParent = nullptr;
    HWND m_hToolWnd = nullptr;
    UINT_PTR m_nToolId = 0;
};
