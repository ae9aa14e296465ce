#include "controls/hyperlink.h"

#include "framework/base/trace.h"
#include "framework/graphics/cursor.h"
#include "framework/graphics/syscolors.h"
#include "framework/windowing/windowattributes.h"

CLinkLabel::~CLinkLabel() {
    // The window outlives this part of the object for a moment: it must not keep the font.
    if (IsWindow(m_hWnd)) {
        SetWindowFont(m_hWnd, nullptr, FALSE);
    }
    m_fontLink.DeleteObject();
    ReleaseOwnHandCursor();
}

void CLinkLabel::SetLinkTarget(CString target) {
    m_strTarget = std::move(target);
    if (IsWindow(m_hWnd)) {
        FitWindowToText();
        m_tipCtrl.UpdateTipText(m_strTarget, this, targetToolId);
    }
}

void CLinkLabel::SetLinkColors(COLORREF link, COLORREF visited, COLORREF hover) {
    m_clrLink = link;
    m_clrVisited = visited;
    // Read once: a later change of the desktop's colours does not follow.
    m_clrHover = hover == systemHighlight ? GetSysColor(COLOR_HIGHLIGHT) : hover;
    if (IsWindow(m_hWnd)) {
        Redraw();
    }
}

void CLinkLabel::MarkVisited(BOOL visited) {
    m_bVisited = visited;
    if (IsWindow(m_hWnd)) {
        Redraw();
    }
}

void CLinkLabel::SetHandCursor(HCURSOR cursor) {
    // The same cursor again changes no hands.
    if (cursor != nullptr && cursor == m_hHandCursor) {
        return;
    }
    ReleaseOwnHandCursor();
    m_hHandCursor = cursor;
    if (cursor == nullptr) {
        LoadHandCursor();
    }
}

void CLinkLabel::SetUnderlined(BOOL underline) {
    m_bUnderlined = underline;
    if (IsWindow(m_hWnd)) {
        MakeLinkFont();
        Redraw();
    }
}

void CLinkLabel::SetFitToText(BOOL fit) {
    m_bFitToText = fit;
    if (IsWindow(m_hWnd)) {
        FitWindowToText();
    }
}

void CLinkLabel::PreSubclassWindow() {
    // Clicks are reported only by a static control with SS_NOTIFY.
    SetWindowLong(m_hWnd, GWL_STYLE, GetWindowLong(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    if (m_strTarget.IsEmpty()) {
        m_strTarget = GetWindowText();
    }
    if (GetWindowText().IsEmpty()) {
        ASSERT(!m_strTarget.IsEmpty());
        SetWindowText(m_strTarget);
    }
    MakeLinkFont();
    FitWindowToText();
    LoadHandCursor();

    RECT client{};
    GetClientRect(&client);
    m_tipCtrl.Create(this);
    m_tipCtrl.AddTool(this, m_strTarget, &client, targetToolId);

    SetTimer(hoverTimerId, hoverTimerPeriod);
    CStatic::PreSubclassWindow();
}

BOOL CLinkLabel::OnReflectedCommand(UINT notifyCode) {
    if (notifyCode == STN_CLICKED) {
        OnLinkClicked();
        return TRUE;
    }
    return CStatic::OnReflectedCommand(notifyCode);
}

HBRUSH CLinkLabel::CtlColor(CDC* dc, UINT) {
    dc->SetTextColor(LinkTextColor({m_clrLink, m_clrVisited, m_clrHover}, m_bHover != FALSE,
                                   m_bVisited != FALSE));
    dc->SetBkMode(TRANSPARENT);
    // Hollow: the parent's background shows through.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CLinkLabel::OnTimer(UINT_PTR) {
    // Geometric only: a window covering the link does not stop it counting as hovered.
    POINT pointer{};
    RECT window{};
    GetCursorPos(&pointer);
    GetWindowRect(&window);
    const BOOL hover = IsPointerOver(pointer, window) ? TRUE : FALSE;
    if (hover == m_bHover) {
        return;
    }
    m_bHover = hover;
    Redraw();
}

BOOL CLinkLabel::OnSetCursor(CWnd*, UINT, UINT) {
    if (m_hHandCursor == nullptr) {
        return FALSE;
    }
    SetCursor(m_hHandCursor);
    return TRUE;
}

void CLinkLabel::OnDestroy() {
    KillTimer(hoverTimerId);
    CStatic::OnDestroy();
}

void CLinkLabel::FitWindowToText() {
    if (!IsWindow(m_hWnd) || !m_bFitToText) {
        return;
    }
    RECT window{};
    GetWindowRectInParent(m_hWnd, &window);
    CClientDC dc(this);
    const HFONT previous = dc.SelectObject(m_fontLink);
    const SIZE text = dc.GetTextExtent(GetWindowText());
    dc.SelectObject(previous);
    const RECT fitted =
        FitRectToText(window, text, static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)));
    SetWindowPos(nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER);
}

void CLinkLabel::Redraw() {
    RECT inParent{};
    if (HWND parent = GetParent(m_hWnd);
        parent != nullptr && GetWindowRectInParent(m_hWnd, &inParent)) {
        ::InvalidateRect(parent, &inParent, TRUE);
    }
    Invalidate(FALSE);
}

void CLinkLabel::LoadHandCursor() {
    if (m_hHandCursor != nullptr) {
        return;
    }
    // The desktop theme's hand over links; without one the window's own cursor shows.
    m_hHandCursor = AfxLoadThemeCursor("pointer");
    m_bOwnsHandCursor = m_hHandCursor != nullptr ? TRUE : FALSE;
}

void CLinkLabel::ReleaseOwnHandCursor() {
    if (m_bOwnsHandCursor) {
        DestroyCursor(m_hHandCursor);
    }
    m_hHandCursor = nullptr;
    m_bOwnsHandCursor = FALSE;
}

void CLinkLabel::MakeLinkFont() {
    LOGFONT logFont{};
    GetLogFont(GetWindowFont(m_hWnd), &logFont);
    logFont.lfUnderline = m_bUnderlined ? 1 : 0;
    // The window may still be using the font being replaced: it gets the new one at once.
    m_fontLink.DeleteObject();
    m_fontLink.CreateFontIndirect(&logFont);
    SetWindowFont(m_hWnd, m_fontLink, TRUE);
}
