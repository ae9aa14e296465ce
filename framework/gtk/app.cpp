// The program's entry into the desktop layer and the desktop's metrics.
#include "framework/systemmetrics.h"
#include "framework/winapp.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace {

// One line on standard error: which display could not be opened (the --display argument or
// DISPLAY), so that a program started where no desktop runs does not end silently.
void ReportMissingDisplay() {
    const char* program = g_get_prgname() != nullptr ? g_get_prgname() : "program";
    const char* display = gdk_get_display_arg_name();
    if (display == nullptr) {
        display = g_getenv("DISPLAY");
    }
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr,
                     "%s: no display: DISPLAY is not set, and an X display is needed to "
                     "show the window\n",
                     program);
    } else {
        std::fprintf(stderr,
                     "%s: cannot open display '%s': an X display is needed to show the "
                     "window\n",
                     program, display);
    }
}

} // namespace

int AfxWinMain(int argc, char** argv) {
    // Keep-above and positions need X11; under Wayland this is XWayland.
    gdk_set_allowed_backends("x11");
    // Nothing here draws with GL: without this, the first toolkit program of a session probes
    // the GL driver stack, which maps some 50 MB and keeps some 10 MB of private memory.
    g_setenv("GDK_GL", "disable", FALSE);
    // Without a desktop, nothing of the program runs: no window, no settings read or written.
    if (!gtk_init_check(&argc, &argv)) {
        ReportMissingDisplay();
        return 1;
    }
    // Title-bar double clicks are the windows' own business (OnNcLButtonDblClk).
    g_object_set(gtk_settings_get_default(), "gtk-titlebar-double-click", "none", nullptr);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    app->SetDefaultNames();
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}

int CWinApp::Run() {
    while (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        g_main_context_iteration(nullptr, TRUE);
    }
    return ExitInstance();
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
