#include "framework/gtk/clientarea.h"

namespace {

// A GtkFixed asks for room for all its children; this one asks for none beyond the size
// request the toolkit adds to every answer.
struct QuorvelClientArea {
    GtkFixed parent;
};
struct QuorvelClientAreaClass {
    GtkFixedClass parentClass;
};

G_DEFINE_TYPE(QuorvelClientArea, quorvel_client_area, GTK_TYPE_FIXED)

void AskForNoRoom(GtkWidget*, gint* minimum, gint* natural) {
    *minimum = 0;
    *natural = 0;
}

void quorvel_client_area_class_init(QuorvelClientAreaClass* areaClass) {
    GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(areaClass);
    widgetClass->get_preferred_width = AskForNoRoom;
    widgetClass->get_preferred_height = AskForNoRoom;
}

void quorvel_client_area_init(QuorvelClientArea*) {}

} // namespace

namespace clientarea {

GtkWidget* New(int width, int height) {
    GtkWidget* area = GTK_WIDGET(g_object_new(quorvel_client_area_get_type(), nullptr));
    gtk_widget_set_size_request(area, width, height);
    return area;
}

} // namespace clientarea
