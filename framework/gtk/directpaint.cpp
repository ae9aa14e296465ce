#include "framework/gtk/directpaint.h"

#include "framework/gtk/windowsignals.h"

#include <algorithm>

namespace directpaint {
namespace {

bool IsChild(HWND window) {
    return window->parent != nullptr && window->content == nullptr;
}

void SetBuffered(HWND window, bool buffered) {
    // Deprecated, but still what the toolkit reads before each paint of a native window.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(window->widget, buffered ? TRUE : FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    window->paintsDirect = !buffered;
}

// A window turned native while the toolkit paints could be painted half one way, half the other:
// done between paints, if the window still wants it by then.
gboolean GoNative(gpointer data) {
    HWND window = windowregistry::FindBySerialData(data);
    if (window != nullptr && window->lastPaintCoveredWhole &&
        gtk_widget_get_realized(window->widget)) {
        gdk_window_ensure_native(gtk_widget_get_window(window->widget));
        window->hasNativeWindow = true;
        SetBuffered(window, false);
    }
    return G_SOURCE_REMOVE;
}

// What the parent shows where the child is, as the toolkit paints it under a child that shares
// the parent's window.
void PaintParentBackground(HWND window) {
    GtkWidget* parent = window->parent->widget;
    GtkWidget* area = window->parent->content != nullptr ? window->parent->content : parent;
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(area, window->widget, 0, 0, &x, &y)) {
        return;
    }
    gtk_render_background(gtk_widget_get_style_context(parent), window->paintContext, x, y,
                          gtk_widget_get_allocated_width(area),
                          gtk_widget_get_allocated_height(area));
}

} // namespace

bool PaintNow(HWND window, const RECT* area) {
    if (!window->paintsDirect || !gtk_widget_is_drawable(window->widget)) {
        return false;
    }
    // Deprecated with unbuffered painting itself, and the way to paint outside the cycle.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    cairo_t* context = gdk_cairo_create(gtk_widget_get_window(window->widget));
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (area != nullptr) {
        cairo_rectangle(context, area->left, area->top,
                        std::max<double>(0, area->right - area->left),
                        std::max<double>(0, area->bottom - area->top));
        cairo_clip(context);
    }
    const std::uint64_t serial = window->serial;
    window->paintContext = context;
    BeginPaint(window);
    windowsignals::Paint(window);
    // The handler may have destroyed the window.
    if (windowregistry::FindBySerial(serial) == window) {
        EndPaint(window);
        window->paintContext = nullptr;
    }
    cairo_destroy(context);
    // Not flushed here: before the main loop sleeps again the toolkit's event source asks the
    // connection for events, which sends what is queued first. A flush of its own would read
    // the connection once more for nothing.
    return true;
}

void BeginPaint(HWND window) {
    window->paintCoveredWhole = false;
    if (IsChild(window) && window->hasNativeWindow && !window->paintsDirect) {
        PaintParentBackground(window);
    }
}

void CoveredWhole(HWND window) {
    window->paintCoveredWhole = true;
}

void EndPaint(HWND window) {
    if (!IsChild(window)) {
        return;
    }
    // An unbuffered paint draws on the window's own surface, which outlives the paint: what
    // cairo still holds of it goes to the server now, or it would wait for the next paint.
    if (window->paintsDirect) {
        cairo_surface_flush(cairo_get_target(window->paintContext));
    }
    const bool covered = window->paintCoveredWhole;
    const bool changed = covered != window->lastPaintCoveredWhole;
    window->lastPaintCoveredWhole = covered;
    if (!changed) {
        return;
    }
    if (!covered && window->paintsDirect) {
        // What this paint left out shows what was there before: painted again, buffered.
        SetBuffered(window, true);
        gtk_widget_queue_draw(window->widget);
    } else if (covered && window->hasNativeWindow) {
        SetBuffered(window, false);
    } else if (covered) {
        g_idle_add(GoNative, windowregistry::SerialData(window->serial));
    }
}

} // namespace directpaint
