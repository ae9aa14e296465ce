#include "framework/graphics/syscolors.h"
#include "framework/graphics/backend.h"

#include <gtk/gtk.h>

namespace {

COLORREF FromRgba(const GdkRGBA& color) {
    const auto channel = [](double value) { return static_cast<BYTE>(value * 255.0 + 0.5); };
    return RGB(channel(color.red), channel(color.green), channel(color.blue));
}

// A named colour of the theme, as widgets see it; `fallback` without a display.
COLORREF ThemeColor(const char* name, COLORREF fallback) {
    if (gdk_display_get_default() == nullptr) {
        return fallback;
    }
    GtkWidget* probe = gtk_label_new(nullptr);
    g_object_ref_sink(probe);
    GdkRGBA color{};
    const bool found =
        gtk_style_context_lookup_color(gtk_widget_get_style_context(probe), name, &color);
    g_object_unref(probe);
    return found ? FromRgba(color) : fallback;
}

} // namespace

namespace platform {

std::uint32_t SystemColor(int index) {
    switch (index) {
    case COLOR_WINDOWTEXT:
        return ThemeColor("theme_fg_color", RGB(0, 0, 0));
    case COLOR_HIGHLIGHT:
        return ThemeColor("theme_selected_bg_color", RGB(0, 120, 215));
    case COLOR_BTNFACE:
        // The classic light-grey face of buttons and dialogs, whatever the theme: a picture's
        // background must not change with the desktop it happens to run on.
        return RGB(240, 240, 240);
    default:
        return 0;
    }
}

} // namespace platform
