#include "framework/shell/backend.h"

#include "framework/shell/messagebox.h"

#include "framework/base/trace.h"
#include "framework/gtk/toolkittext.h"
#include "framework/windowing/window.h"

#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct IconKind {
    GtkMessageType type;
    const char* iconName;
};

IconKind IconOf(UINT boxType) {
    switch (boxType & MB_ICONMASK) {
    case MB_ICONERROR:
        return {GTK_MESSAGE_ERROR, "dialog-error"};
    case MB_ICONQUESTION:
        return {GTK_MESSAGE_QUESTION, "dialog-question"};
    case MB_ICONWARNING:
        return {GTK_MESSAGE_WARNING, "dialog-warning"};
    case MB_ICONINFORMATION:
        return {GTK_MESSAGE_INFO, "dialog-information"};
    default:
        return {GTK_MESSAGE_OTHER, nullptr};
    }
}

// The application's window that has the focus, so the box stays over it.
GtkWindow* ActiveWindow() {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* active = nullptr;
    for (GList* each = windows; each != nullptr && active == nullptr; each = each->next) {
        if (gtk_window_is_active(GTK_WINDOW(each->data))) {
            active = GTK_WINDOW(each->data);
        }
    }
    g_list_free(windows);
    return active;
}

} // namespace

namespace platform {

int ShowMessageBox(const std::string& text, const std::string& title, unsigned iconType) {
    if (gdk_display_get_default() == nullptr) {
        TRACE("AfxMessageBox: no display to show: %s\n", text.c_str());
        return 0;
    }
    const IconKind icon = IconOf(iconType);
    GtkWidget* box =
        gtk_message_dialog_new(ActiveWindow(), GTK_DIALOG_MODAL, icon.type, GTK_BUTTONS_OK, "%s",
                               toolkittext::Readable(text.c_str()).GetString());
    gtk_window_set_title(GTK_WINDOW(box), toolkittext::Readable(title.c_str()));
    if (icon.iconName != nullptr) {
        // The theme's message boxes show no icon of their own; the box's kind asks for one.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* image = gtk_image_new_from_icon_name(icon.iconName, GTK_ICON_SIZE_DIALOG);
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
        gtk_widget_show(image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        // Setting the image made the box's kind "other".
        g_object_set(box, "message-type", icon.type, nullptr);
    }
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return IDOK;
}

// Standard error is open unless whoever started the program closed it.
bool HasStandardError() {
    return fcntl(STDERR_FILENO, F_GETFD) != -1;
}

} // namespace platform
