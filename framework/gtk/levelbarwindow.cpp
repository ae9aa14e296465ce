#include "framework/windowing/levelbarwindow.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"
#include "framework/resources/resources.h"

#include <algorithm>

namespace {

GtkLevelBar* LevelBarOf(HWND window) {
    return IsWindow(window) && GTK_IS_LEVEL_BAR(window->widget) ? GTK_LEVEL_BAR(window->widget)
                                                                : nullptr;
}

} // namespace

HWND CreateLevelBarWindow(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    HWND parentWindow = parent != nullptr ? parent->m_hWnd : nullptr;
    if (!IsWindow(parentWindow) || parentWindow->content == nullptr) {
        return nullptr;
    }
    GtkWidget* bar = gtk_level_bar_new_for_interval(0.0, 1.0);
    gtk_widget_set_size_request(bar, std::max(0L, static_cast<long>(rect.right) - rect.left),
                                std::max(0L, static_cast<long>(rect.bottom) - rect.top));
    gtk_fixed_put(GTK_FIXED(parentWindow->content), bar, rect.left, rect.top);
    gtk_widget_set_visible(bar, (style & WS_VISIBLE) != 0);

    HWND window = windowregistry::Create(bar);
    window->parent = parentWindow;
    window->id = static_cast<int>(id);
    window->style = style;
    window->text = toolkittext::Readable(name);
    parentWindow->children.push_back(window);
    return window;
}

BOOL SetLevelBarValue(HWND window, double level) {
    GtkLevelBar* bar = LevelBarOf(window);
    if (bar == nullptr) {
        return FALSE;
    }
    gtk_level_bar_set_value(bar, std::clamp(level, 0.0, 1.0));
    return TRUE;
}

double GetLevelBarValue(HWND window) {
    GtkLevelBar* bar = LevelBarOf(window);
    return bar != nullptr ? gtk_level_bar_get_value(bar) : -1.0;
}
