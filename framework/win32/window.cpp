// CWnd over the platform's windows.
#include "framework/windowing/window.h"

#include "framework/win32/native.h"
#include "framework/win32/windowregistry.h"

namespace {

native::Rect NativeRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT RectOf(const native::Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

BOOL IsWindow(HWND window) {
    return native::IsWindow(window) ? TRUE : FALSE;
}

BOOL CMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    bool posted = false;
    windowregistry::WithWindow(m_windowSerial, [&](HWND window) {
        posted = native::PostToWindow(window, message, wParam, lParam);
    });
    return posted ? TRUE : FALSE;
}

CWnd::~CWnd() {
    if (IsWindow(m_hWnd) && windowregistry::OwnerOf(m_hWnd) == this) {
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    return IsWindow(window) ? windowregistry::OwnerOf(window) : nullptr;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!IsWindow(window) || windowregistry::OwnerOf(window) != nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_hWnd = window;
    m_windowSerial = windowregistry::Attach(window, this);
    // A dialog's procedure is the layer's already; a control keeps its own as the default.
    if (native::GetParent(window) != nullptr) {
        native::SubclassControl(window);
    }
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return IsWindow(m_hWnd) && native::DestroyWindow(m_hWnd) ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    if (IsWindow(m_hWnd)) {
        native::SetText(m_hWnd, text != nullptr ? text : "");
    }
}

CString CWnd::GetWindowText() const {
    return IsWindow(m_hWnd) ? CString(native::GetText(m_hWnd)) : CString();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return IsWindow(m_hWnd) ? native::SetIcon(m_hWnd, icon, bigIcon != FALSE) : nullptr;
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    return IsWindow(m_hWnd) && native::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags)
               ? TRUE
               : FALSE;
}

BOOL CWnd::ShowWindow(UINT showCommand) {
    return IsWindow(m_hWnd) && native::ShowWindow(m_hWnd, static_cast<int>(showCommand)) ? TRUE
                                                                                         : FALSE;
}

void CWnd::SetFocus() {
    if (IsWindow(m_hWnd)) {
        native::SetFocus(m_hWnd);
    }
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (rect != nullptr && IsWindow(m_hWnd)) {
        *rect = RectOf(native::GetWindowRect(m_hWnd));
    }
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect != nullptr && IsWindow(m_hWnd)) {
        *rect = RectOf(native::GetClientRect(m_hWnd));
    }
}

BOOL CWnd::IsIconic() const {
    return IsWindow(m_hWnd) && native::IsIconic(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    return IsWindow(m_hWnd) && native::IsVisible(m_hWnd) ? TRUE : FALSE;
}

int CWnd::GetDlgCtrlID() const {
    return IsWindow(m_hWnd) ? native::GetDlgCtrlID(m_hWnd) : 0;
}

HWND CWnd::GetDlgItem(int id) const {
    return IsWindow(m_hWnd) ? native::GetDlgItem(m_hWnd, id) : nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) {
    return IsWindow(m_hWnd) ? native::SetTimer(m_hWnd, id, elapse) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return IsWindow(m_hWnd) && native::KillTimer(m_hWnd, id) ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    // Any thread: the window is found by its serial, so a request for one that is gone finds
    // nothing.
    const native::Rect area = rect != nullptr ? NativeRect(*rect) : native::Rect{};
    windowregistry::WithWindow(m_windowSerial.load(), [&](HWND window) {
        native::InvalidateRect(window, rect != nullptr ? &area : nullptr, erase != FALSE);
    });
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetMessageTarget().Post(message, wParam, lParam);
}

void CWnd::SetAccessibleName(LPCTSTR name) {
    if (IsWindow(m_hWnd)) {
        native::SetAccessibleName(m_hWnd, name != nullptr ? name : "");
    }
}

void CWnd::EnableToolTips(BOOL enable) {
    // The layer's tooltips ask the window for their text each time; a window that answers FALSE
    // shows none, so turning them off needs no tool removed.
    if (enable && IsWindow(m_hWnd)) {
        native::AddToolTips(m_hWnd);
    }
}

void CWnd::OnPaint() {
    if (IsWindow(m_hWnd)) {
        native::DefaultProcessing(m_hWnd, native::msgPaint, 0, 0);
    }
}

void CWnd::OnSysCommand(UINT id, LPARAM lParam) {
    if (IsWindow(m_hWnd)) {
        native::DefaultProcessing(m_hWnd, native::msgSysCommand, id, lParam);
    }
}

void CWnd::OnNcLButtonDblClk(UINT hitTest, POINT point) {
    if (IsWindow(m_hWnd)) {
        const auto position = static_cast<LPARAM>((point.x & 0xFFFF) | ((point.y & 0xFFFF) << 16));
        native::DefaultProcessing(m_hWnd, native::msgNcLButtonDblClk, hitTest, position);
    }
}

void CWnd::OnClose() {
    DestroyWindow();
}
