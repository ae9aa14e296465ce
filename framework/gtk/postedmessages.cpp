// Posted messages: queued from any thread on the GUI main context, delivered there to the
// window's OnPostedMessage when the window still lives.
#include "framework/gtk/windowevents.h"
#include "framework/windowing/window.h"

BOOL CMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (m_windowSerial == 0) {
        return FALSE;
    }
    windowregistry::RunOnWindow(m_windowSerial, [message, wParam, lParam](HWND window) {
        WindowEvents::Posted(window, message, wParam, lParam);
    });
    return TRUE;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetMessageTarget().Post(message, wParam, lParam);
}
