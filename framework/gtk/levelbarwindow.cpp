// The level bar as the toolkit's GtkLevelBar.
#include "framework/windowing/backend.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"
#include "framework/resources/resources.h"

#include <algorithm>

namespace platform {

Window CreateLevelBar(Window parent, const Rect& rect, unsigned id, std::uint32_t style,
                      const std::string& name) {
    GtkWidget* bar = gtk_level_bar_new_for_interval(0.0, 1.0);
    // The size comes from the rectangle's sides, and an inverted rectangle gets a size of 0 rather
    // than a negative one: left 10 and right 4 give a width of 0.
    gtk_widget_set_size_request(bar, std::max(0L, static_cast<long>(rect.right) - rect.left),
                                std::max(0L, static_cast<long>(rect.bottom) - rect.top));
    // The bar is placed at the rectangle's top-left corner inside the parent's fixed container.
    gtk_fixed_put(GTK_FIXED(parent->content), bar, rect.left, rect.top);
    gtk_widget_set_visible(bar, (style & WS_VISIBLE) != 0);

    HWND window = windowregistry::Create(bar);
    window->parent = parent;
    window->id = static_cast<int>(id);
    window->style = style;
    window->text = toolkittext::Readable(name.c_str());
    parent->children.push_back(window);
    return window;
}

// This can be asked of any window, because it checks the widget's type.
bool IsLevelBar(Window window) {
    return GTK_IS_LEVEL_BAR(window->widget);
}

// The window must be a level bar (see IsLevelBar), because the cast assumes one.
void SetLevel(Window window, double level) {
    gtk_level_bar_set_value(GTK_LEVEL_BAR(window->widget), level);
}

double Level(Window window) {
    return gtk_level_bar_get_value(GTK_LEVEL_BAR(window->widget));
}

} // namespace platform
