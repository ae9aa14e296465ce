#include "framework/windowing/dialog.h"

#include "framework/base/trace.h"
#include "framework/gtk/dialogbuilder.h"
#include "framework/gtk/sessionend.h"
#include "framework/gtk/windowrecord.h"

INT_PTR CDialog::DoModal() {
    const DialogTemplate* dialog = AfxFindDialogTemplate(m_templateId);
    if (gdk_display_get_default() == nullptr || dialog == nullptr || m_hWnd != nullptr) {
        TRACE("DoModal: cannot create dialog %u\n", m_templateId);
        return -1;
    }
    SubclassWindow(dialogbuilder::Build(*dialog));
    HWND window = m_hWnd;
    // Also through the window's destruction, so that an end of the session that comes while
    // the window saves its settings does not cut that short.
    const CloseOnSessionEnd closeOnSessionEnd(window);
    m_modalResult = -1;
    m_modalRunning = true;
    OnInitDialog();
    if (m_modalRunning && IsWindow(window)) {
        // Shown whatever the initialisation did to its visibility, so it can't be out of reach.
        gtk_widget_show(window->widget);
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        window->modalLoop = loop;
        g_main_loop_run(loop);
        if (IsWindow(window)) {
            window->modalLoop = nullptr;
        }
        g_main_loop_unref(loop);
    }
    m_modalRunning = false;
    DestroyWindow();
    return m_modalResult;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_modalRunning = false;
    if (IsWindow(m_hWnd) && m_hWnd->modalLoop != nullptr) {
        g_main_loop_quit(m_hWnd->modalLoop);
    }
}
