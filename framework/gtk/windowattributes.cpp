// A window's style, font and place in its parent, as the backend's record keeps them.
#include "framework/windowing/backend.h"

#include "framework/gtk/placementtracking.h"
#include "framework/gtk/windowrecord.h"

#include <algorithm>

namespace platform {

std::uint32_t Style(Window window) {
    return window->style;
}

std::uint32_t SetStyle(Window window, std::uint32_t style) {
    const std::uint32_t previous = window->style;
    window->style = style;
    return previous;
}

void SetFont(Window window, const LogFont*, bool redraw) {
    // The text is drawn in the window's font as the core keeps it (GetWindowFont).
    if (redraw) {
        gtk_widget_queue_draw(window->widget);
    }
}

Window ParentOf(Window window) {
    return window->parent;
}

Rect RectInParent(Window window) {
    if (window->parent == nullptr) {
        return placementtracking::OuterRect(window);
    }
    // The place the parent's fixed container keeps, known before the window is laid out.
    int x = 0;
    int y = 0;
    gtk_container_child_get(GTK_CONTAINER(window->parent->content), window->widget, "x", &x, "y",
                            &y, nullptr);
    // The size asked for is the size the fixed container gives, and it is up to date at once;
    // the allocation follows only after the next layout.
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(window->widget, &width, &height);
    if (width < 0) {
        width = gtk_widget_get_allocated_width(window->widget);
    }
    if (height < 0) {
        height = gtk_widget_get_allocated_height(window->widget);
    }
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

} // namespace platform
