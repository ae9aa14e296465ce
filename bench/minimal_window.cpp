// The baselines of the indicator's benchmark: one plain GTK 3 window of the indicator's size that
// does nothing, so that what the toolkit itself costs while idle is known. With --title-bar it
// draws its own title bar with the title and a close button, as the indicator's window does, so
// that what such a title bar costs (fonts, text shaping, the icon theme) is known too.
#include <gtk/gtk.h>

#include <cstring>

int main(int argc, char** argv) {
    // The same backend and toolkit settings as the indicator's.
    gdk_set_allowed_backends("x11");
    g_setenv("GDK_GL", "disable", FALSE);
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Minimal");
    if (argc > 1 && std::strcmp(argv[1], "--title-bar") == 0) {
        gtk_window_set_title(GTK_WINDOW(window), "Minimal, title bar");
        GtkWidget* titleBar = gtk_header_bar_new();
        gtk_header_bar_set_title(GTK_HEADER_BAR(titleBar), "Minimal, title bar");
        gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(titleBar), TRUE);
        gtk_header_bar_set_decoration_layout(GTK_HEADER_BAR(titleBar), ":close");
        gtk_window_set_titlebar(GTK_WINDOW(window), titleBar);
    }
    gtk_window_set_default_size(GTK_WINDOW(window), 99, 121);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
