// Posted messages: queued from any thread on the GUI main context, delivered there to the
// window's OnPostedMessage when the window still lives.
#include "framework/gtk/windowevents.h"
#include "framework/window.h"

#include <glib.h>

namespace {

struct PostedMessage {
    std::uint64_t windowSerial;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

gboolean OnMessagePosted(gpointer data) {
    const auto* posted = static_cast<const PostedMessage*>(data);
    if (HWND window = windowregistry::FindBySerial(posted->windowSerial)) {
        WindowEvents::Posted(window, posted->message, posted->wParam, posted->lParam);
    }
    return G_SOURCE_REMOVE;
}

} // namespace

BOOL CMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (m_windowSerial == 0) {
        return FALSE;
    }
    // The default main context is safe to add to from any thread.
    g_idle_add_full(G_PRIORITY_DEFAULT, OnMessagePosted,
                    new PostedMessage{m_windowSerial, message, wParam, lParam},
                    [](gpointer data) { delete static_cast<PostedMessage*>(data); });
    return TRUE;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return GetMessageTarget().Post(message, wParam, lParam);
}

void CWnd::OnPostedMessage(UINT, WPARAM, LPARAM) {}
