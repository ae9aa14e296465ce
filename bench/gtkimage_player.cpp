// A peer of the picture benchmarks: the plainest GTK 3 way to play an animated GIF, a GtkImage
// of the file, which gdk-pixbuf decodes and animates.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    if (argc != 2) {
        g_printerr("usage: quorvel_gtkimage_player FILE\n");
        return 2;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GtkImage");
    gtk_container_add(GTK_CONTAINER(window), gtk_image_new_from_file(argv[1]));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
