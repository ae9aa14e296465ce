#include "framework/gtk/outsidedestroy.h"

#include "framework/gtk/windowsignals.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace outsidedestroy {
namespace {

XErrorHandler toolkitHandler = nullptr;

// The layer's top-level window that the X window `id` belongs to, or nullptr.
HWND LayerWindowOf(XID id) {
    GdkWindow* surface = gdk_x11_window_lookup_for_display(gdk_display_get_default(), id);
    if (surface == nullptr) {
        return nullptr;
    }
    gpointer widget = nullptr;
    gdk_window_get_user_data(gdk_window_get_toplevel(surface), &widget);
    return windowregistry::FindByWidget(static_cast<GtkWidget*>(widget));
}

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        // Known before the news of the destruction comes: what the server answered meanwhile
        // about the window's place is no answer.
        if (HWND window = LayerWindowOf(error->resourceid)) {
            window->destroyedOutside = true;
        }
        return 0;
    }
    return toolkitHandler != nullptr ? toolkitHandler(display, error) : 0;
}

gboolean DestroyWhileTheToolkitStillHasIt(gpointer data) {
    if (HWND window = windowregistry::FindBySerialData(data)) {
        window->destroyedOutside = true;
        windowsignals::DestroyTree(window);
    }
    return G_SOURCE_REMOVE;
}

// Sees the X server's news before the toolkit does.
GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent*, gpointer) {
    const auto* event = static_cast<const XEvent*>(native);
    if (event->type != DestroyNotify) {
        return GDK_FILTER_CONTINUE;
    }
    GdkWindow* surface =
        gdk_x11_window_lookup_for_display(gdk_display_get_default(), event->xdestroywindow.window);
    if (surface == nullptr || gdk_window_get_window_type(surface) != GDK_WINDOW_TOPLEVEL) {
        return GDK_FILTER_CONTINUE;
    }
    HWND window = LayerWindowOf(event->xdestroywindow.window);
    if (window == nullptr) {
        return GDK_FILTER_CONTINUE;
    }
    // Not from inside the toolkit's reading of events: first thing after it.
    g_idle_add_full(G_PRIORITY_HIGH, DestroyWhileTheToolkitStillHasIt,
                    windowregistry::SerialData(window->serial), nullptr);
    return GDK_FILTER_REMOVE;
}

} // namespace

void Watch() {
    if (toolkitHandler == nullptr) {
        toolkitHandler = XSetErrorHandler(OnXError);
        gdk_window_add_filter(nullptr, OnXEvent, nullptr);
    }
}

} // namespace outsidedestroy
