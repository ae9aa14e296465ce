// The program's entry into the desktop layer and the desktop's metrics.
#include "framework/systemmetrics.h"
#include "framework/winapp.h"

#include <gtk/gtk.h>

int AfxWinMain(int argc, char** argv) {
    // Keep-above and positions need X11; under Wayland this is XWayland.
    gdk_set_allowed_backends("x11");
    // Nothing here draws with GL: without this, the first toolkit program of a session probes
    // the GL driver stack, which maps some 50 MB and keeps some 10 MB of private memory.
    g_setenv("GDK_GL", "disable", FALSE);
    if (gtk_init_check(&argc, &argv)) {
        // Title-bar double clicks are the windows' own business (OnNcLButtonDblClk).
        g_object_set(gtk_settings_get_default(), "gtk-titlebar-double-click", "none", nullptr);
    }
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
