// The program's entry into the desktop, and its main loop.
#include "framework/windowing/backend.h"

#include "framework/gtk/icons.h"
#include "framework/gtk/layerenvironment.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace {

// GDK_BACKEND as the user set it, when it leaves out X11: the toolkit then tries no X display.
const char* BackendWithoutX11() {
    const char* backends = g_getenv("GDK_BACKEND");
    if (backends == nullptr || *backends == '\0') {
        return nullptr;
    }
    gchar** names = g_strsplit(backends, ",", -1);
    bool x11 = false;
    for (gchar** name = names; *name != nullptr; ++name) {
        x11 = x11 || g_strcmp0(*name, "x11") == 0 || g_strcmp0(*name, "*") == 0;
    }
    g_strfreev(names);
    return x11 ? nullptr : backends;
}

// One line on standard error that sends the user after what is really missing, so that a
// program started where it cannot show its window does not end silently: X11 left out of
// GDK_BACKEND, a Wayland session without XWayland, or which display could not be opened (the
// --display argument or DISPLAY).
void ReportMissingDisplay() {
    const char* program = g_get_prgname() != nullptr ? g_get_prgname() : "program";
    const char* display = gdk_get_display_arg_name();
    if (display == nullptr) {
        display = g_getenv("DISPLAY");
    }
    const char* wayland = g_getenv("WAYLAND_DISPLAY");
    if (const char* backends = BackendWithoutX11()) {
        std::fprintf(stderr,
                     "%s: GDK_BACKEND=%s leaves out X11, which the window needs to keep itself "
                     "on top and at its place: unset GDK_BACKEND or add x11 to it\n",
                     program, backends);
    } else if ((display == nullptr || *display == '\0') && wayland != nullptr && *wayland != '\0') {
        std::fprintf(stderr,
                     "%s: no X display in this Wayland session (DISPLAY is not set): the window "
                     "needs X11 to keep itself on top and at its place; enable XWayland in the "
                     "desktop's settings\n",
                     program);
    } else if (display == nullptr || *display == '\0') {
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

namespace platform {

bool StartDesktop(int& argc, char**& argv) {
    // Keep-above and positions need X11; under Wayland this is XWayland.
    gdk_set_allowed_backends("x11");
    // Nothing here draws with GL: without this, the first toolkit program of a session probes
    // the GL driver stack, which maps some 50 MB and keeps some 10 MB of private memory.
    // A user's own value stays; the programs the layer starts do not inherit this one.
    layerenvironment::SetUnlessUserDid("GDK_GL", "disable");
    if (!gtk_init_check(&argc, &argv)) {
        ReportMissingDisplay();
        return false;
    }
    // Title-bar double clicks are the windows' own business (OnNcLButtonDblClk).
    g_object_set(gtk_settings_get_default(), "gtk-titlebar-double-click", "none", nullptr);
    return true;
}

void HandleNextEvent() {
    g_main_context_iteration(nullptr, TRUE);
}

Icon LoadAppIcon(unsigned id) {
    return icons::Load(id);
}

} // namespace platform
