// Popup menus over GTK: a GtkMenu over the owner's top-level window, run in a nested main loop
// until it closes, as the platform's TrackPopupMenu waits for the user's choice.
#include "framework/windowing/backend.h"

#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowrecord.h"

namespace {

constexpr const char* commandKey = "quorvel-command";

struct PopupRun {
    GMainLoop* loop = nullptr;
    std::uintptr_t chosen = 0;
};

// The layer marks an item's key with "&" ("&&" for the sign itself), the toolkit with "_".
std::string ToolkitMnemonic(const std::string& text) {
    std::string converted;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&') {
            const bool doubled = at + 1 < text.size() && text[at + 1] == '&';
            converted += doubled ? "&" : "_";
            at += doubled ? 1 : 0;
        } else if (text[at] == '_') {
            converted += "__";
        } else {
            converted += text[at];
        }
    }
    return converted;
}

void OnActivate(GtkMenuItem* item, gpointer data) {
    static_cast<PopupRun*>(data)->chosen =
        GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(item), commandKey));
}

gboolean QuitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

// The menu hides before the chosen item is activated: the loop ends once that is done too.
void OnHide(GtkWidget*, gpointer data) {
    g_idle_add(QuitLoop, static_cast<PopupRun*>(data)->loop);
}

GtkWidget* MenuItemOf(const platform::MenuItem& item, PopupRun& run) {
    if (item.separator) {
        return gtk_separator_menu_item_new();
    }
    const std::string label = ToolkitMnemonic(toolkittext::Readable(item.text.c_str()).str());
    GtkWidget* widget = nullptr;
    if (item.checked) {
        widget = gtk_check_menu_item_new_with_mnemonic(label.c_str());
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
    } else {
        // Unchecked, an item looks as any command does, as on the platform it stands for.
        widget = gtk_menu_item_new_with_mnemonic(label.c_str());
    }
    g_object_set_data(G_OBJECT(widget), commandKey, GSIZE_TO_POINTER(item.id));
    g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), &run);
    return widget;
}

} // namespace

namespace platform {

std::uintptr_t ShowPopupMenu(Window owner, const std::vector<MenuItem>& items, Point at) {
    HWND topLevel = owner;
    while (topLevel->parent != nullptr) {
        topLevel = topLevel->parent;
    }
    GdkWindow* surface = gtk_widget_get_window(topLevel->widget);
    if (surface == nullptr) {
        return 0;
    }
    PopupRun run;
    GtkWidget* menu = gtk_menu_new();
    // Ours until the end, whatever happens to the window it is attached to meanwhile.
    g_object_ref_sink(menu);
    for (const MenuItem& item : items) {
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), MenuItemOf(item, run));
    }
    gtk_menu_attach_to_widget(GTK_MENU(menu), topLevel->widget, nullptr);
    gtk_widget_show_all(menu);

    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(surface, &originX, &originY);
    const GdkRectangle anchor{at.x - originX, at.y - originY, 1, 1};
    // The click or key that asked for the menu, which its grab is tied to.
    GdkEvent* trigger = gtk_get_current_event();
    gtk_menu_popup_at_rect(GTK_MENU(menu), surface, &anchor, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, trigger);
    if (trigger != nullptr) {
        gdk_event_free(trigger);
    }
    // A menu that could not take the pointer and keyboard does not show.
    if (gtk_widget_get_visible(menu)) {
        run.loop = g_main_loop_new(nullptr, FALSE);
        g_signal_connect(menu, "hide", G_CALLBACK(OnHide), &run);
        g_main_loop_run(run.loop);
        g_main_loop_unref(run.loop);
    }
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    return run.chosen;
}

} // namespace platform
