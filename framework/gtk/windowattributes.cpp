#include "framework/windowing/windowattributes.h"

#include "framework/gtk/placementtracking.h"
#include "framework/gtk/windowrecord.h"

#include <algorithm>

LONG_PTR GetWindowLong(HWND window, int index) {
    return IsWindow(window) && index == GWL_STYLE ? static_cast<LONG_PTR>(window->style) : 0;
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
    if (!IsWindow(window) || index != GWL_STYLE) {
        return 0;
    }
    const LONG_PTR previous = window->style;
    window->style = static_cast<DWORD>(value);
    return previous;
}

HFONT GetWindowFont(HWND window) {
    if (!IsWindow(window)) {
        return nullptr;
    }
    return window->font != nullptr ? window->font : GetDefaultGuiFont();
}

void SetWindowFont(HWND window, HFONT font, BOOL redraw) {
    if (!IsWindow(window)) {
        return;
    }
    window->font = font;
    if (redraw) {
        gtk_widget_queue_draw(window->widget);
    }
}

HWND GetParent(HWND window) {
    return IsWindow(window) ? window->parent : nullptr;
}

BOOL GetWindowRectInParent(HWND window, RECT* rect) {
    if (!IsWindow(window) || rect == nullptr) {
        return FALSE;
    }
    if (window->parent == nullptr) {
        *rect = placementtracking::OuterRect(window);
        return TRUE;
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
    *rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    return TRUE;
}
