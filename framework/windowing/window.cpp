// A window of the layer, the same on every desktop: its object's attachment, the checks every
// call makes, and the handlers whose default is the desktop's own processing.
#include "framework/windowing/window.h"

#include "framework/windowing/backend.h"
#include "framework/windowing/windowobjects.h"

#include <algorithm>

// A null handle is refused before the platform is asked.
BOOL IsWindow(HWND window) {
    return window != nullptr && platform::IsLiveWindow(window) ? TRUE : FALSE;
}

BOOL CMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    bool posted = false;
    // The lambda runs only when the serial still names a live window; otherwise posted stays false
    // and Post returns FALSE.
    windowobjects::WithWindow(m_windowSerial, [&](HWND window) {
        posted = platform::Post(window, message, wParam, lParam);
    });
    return posted ? TRUE : FALSE;
}

CWnd::~CWnd() {
    // Destroys only a live window whose registered owner is still this object.
    if (IsWindow(m_hWnd) && windowobjects::OwnerOf(m_hWnd) == this) {
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    return IsWindow(window) ? windowobjects::OwnerOf(window) : nullptr;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // Refuses a dead window, a window already owned by another object, and an object that is
    // already attached, so each window has at most one object and each object at most one window.
    if (!IsWindow(window) || windowobjects::OwnerOf(window) != nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_hWnd = window;
    // The handle and serial are both set and events are requested before PreSubclassWindow, so the
    // hook sees a fully attached object.
    m_windowSerial = windowobjects::Attach(window, this);
    platform::ReportEventsOf(window);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return IsWindow(m_hWnd) && platform::Destroy(m_hWnd) ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    if (IsWindow(m_hWnd)) {
        platform::SetText(m_hWnd, text != nullptr ? text : "");
    }
}

CString CWnd::GetWindowText() const {
    return IsWindow(m_hWnd) ? CString(platform::GetText(m_hWnd)) : CString();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return IsWindow(m_hWnd) ? platform::SetIcon(m_hWnd, icon, bigIcon != FALSE) : nullptr;
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return IsWindow(m_hWnd) && platform::Reposition(m_hWnd, insertAfter, x, y, width, height, flags)
               ? TRUE
               : FALSE;
}

BOOL CWnd::ShowWindow(UINT showCommand) {
    return IsWindow(m_hWnd) && platform::Show(m_hWnd, showCommand) ? TRUE : FALSE;
}

void CWnd::SetFocus() {
    if (IsWindow(m_hWnd)) {
        platform::Focus(m_hWnd);
    }
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (rect != nullptr && IsWindow(m_hWnd)) {
        *rect = platform::WindowRect(m_hWnd);
    }
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect != nullptr && IsWindow(m_hWnd)) {
        *rect = platform::ClientRect(m_hWnd);
    }
}

BOOL CWnd::IsIconic() const {
    return IsWindow(m_hWnd) && platform::IsMinimized(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    return IsWindow(m_hWnd) && platform::IsVisible(m_hWnd) ? TRUE : FALSE;
}

int CWnd::GetDlgCtrlID() const {
    return IsWindow(m_hWnd) ? platform::ControlId(m_hWnd) : 0;
}

HWND CWnd::GetDlgItem(int id) const {
    return IsWindow(m_hWnd) ? platform::ChildWithId(m_hWnd, id) : nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) {
    // As on the platform, intervals below 10 ms are raised to 10 ms.
    constexpr UINT shortestElapse = 10;
    // An elapse of 3 becomes 10, while 250 stays 250. On success the call returns the caller's id,
    // and on failure it returns 0.
    return IsWindow(m_hWnd) && platform::StartTimer(m_hWnd, id, std::max(elapse, shortestElapse))
               ? id
               : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return IsWindow(m_hWnd) && platform::StopTimer(m_hWnd, id) ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL erase) {
    // A null rectangle covers the whole client area.
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    // Any thread: the window is found by its serial, so a request for one that is gone finds
    // nothing.
    windowobjects::WithWindow(m_windowSerial.load(), [&](HWND window) {
        platform::Invalidate(window, rect, erase != FALSE);
    });
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The target is built from the current serial, so a detached object posts nothing and gets
    // FALSE.
    return GetMessageTarget().Post(message, wParam, lParam);
}

void CWnd::SetAccessibleName(LPCTSTR name) {
    if (IsWindow(m_hWnd)) {
        platform::SetAccessibleName(m_hWnd, name != nullptr ? name : "");
    }
}

void CWnd::EnableToolTips(BOOL enable) {
    if (IsWindow(m_hWnd)) {
        platform::EnableToolTips(m_hWnd, enable != FALSE);
    }
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // Which direction the data moves is left to DoDataExchange through m_bSaveAndValidate; the
    // result is TRUE whatever the exchange did.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // A control that is already attached is skipped, so repeated UpdateData calls attach it only
    // once.
    if (control.m_hWnd != nullptr || exchange == nullptr || exchange->m_pDlgWnd == nullptr) {
        return;
    }
    // An id with no child gives a null handle, which SubclassWindow refuses.
    control.SubclassWindow(exchange->m_pDlgWnd->GetDlgItem(id));
}

void CWnd::OnPaint() {
    if (IsWindow(m_hWnd)) {
        platform::PaintDefault(m_hWnd);
    }
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam) {
    if (IsWindow(m_hWnd)) {
        platform::SysCommandDefault(m_hWnd, id, lParam);
    }
}

void CWnd::OnNcLButtonDblClk(UINT hitTest, POINT point) {
    if (IsWindow(m_hWnd)) {
        platform::TitleDoubleClickDefault(m_hWnd, hitTest, point);
    }
}

void CWnd::OnClose() {
    // An override that does not call this keeps the window open.
    DestroyWindow();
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

void CWnd::OnContextMenu(CWnd* window, POINT point) {
    if (!IsWindow(m_hWnd)) {
        return;
    }
    // Each parent object's default in turn hands the request to its own parent, until a window has
    // no parent or no attached object.
    if (CWnd* parent = FromHandle(platform::ParentOf(m_hWnd))) {
        parent->OnContextMenu(window, point);
    }
}

BOOL CWnd::OnReflectedCommand(UINT) {
    return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

// FALSE leaves the window's default cursor.
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return FALSE;
}
