// The baseline of the idle-CPU benchmark: one plain GTK 3 window of the indicator's size that does
// nothing, so that what the toolkit itself costs while idle is known.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    // The same backend as the indicator's.
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Minimal");
    gtk_window_set_default_size(GTK_WINDOW(window), 99, 121);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
