// A dialog's modal run over GTK: the window built from its template, a nested main loop until the
// dialog ends, and the end of the desktop session taken as its close command meanwhile.
#include "framework/windowing/backend.h"

#include "framework/gtk/dialogbuilder.h"
#include "framework/gtk/sessionend.h"
#include "framework/gtk/windowsignals.h"
#include "framework/windowing/windowevents.h"

namespace platform {

bool RunModal(unsigned, const DialogTemplate* dialog) {
    if (gdk_display_get_default() == nullptr || dialog == nullptr) {
        return false;
    }
    HWND window = dialogbuilder::Build(*dialog);
    WindowEvents::DialogCreated(window);
    // Also through the window's destruction, so that an end of the session that comes while
    // the window saves its settings does not cut that short.
    const CloseOnSessionEnd closeOnSessionEnd(window);
    WindowEvents::InitDialog(window);
    if (IsLiveWindow(window) && !window->modalEnded) {
        // Shown whatever the initialisation did to its visibility, so it can't be out of reach.
        gtk_widget_show(window->widget);
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        window->modalLoop = loop;
        g_main_loop_run(loop);
        if (IsLiveWindow(window)) {
            window->modalLoop = nullptr;
        }
        g_main_loop_unref(loop);
    }
    if (IsLiveWindow(window)) {
        windowsignals::DestroyTree(window);
    }
    return true;
}

void EndModal(Window dialog, std::intptr_t) {
    dialog->modalEnded = true;
    if (dialog->modalLoop != nullptr) {
        g_main_loop_quit(dialog->modalLoop);
    }
}

} // namespace platform
