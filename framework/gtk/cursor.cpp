// Cursors of the desktop theme, shown over the control whose SetCursor event is being handled.
#include "framework/graphics/backend.h"

#include "framework/gtk/cursors.h"
#include "framework/gtk/icons.h"

namespace {

// Set only between BeginSetCursor and EndSetCursor; ShowCursor acts only while it is set, so
// SetCursor outside an OnSetCursor handler changes nothing.
GtkWidget* cursorWidget = nullptr;

void Show(GtkWidget* widget, HCURSOR cursor) {
    if (GdkWindow* surface = gtk_widget_get_window(widget)) {
        // A null cursor makes the window fall back to its parent's cursor, which is how
        // EndSetCursor undoes an earlier choice.
        gdk_window_set_cursor(surface, cursor != nullptr ? cursor->cursor : nullptr);
    }
}

} // namespace

namespace cursors {

void BeginSetCursor(GtkWidget* widget) {
    cursorWidget = widget;
}

void EndSetCursor(bool set) {
    // Resetting only when no handler chose a cursor keeps the one ShowCursor just applied.
    if (!set && cursorWidget != nullptr) {
        Show(cursorWidget, nullptr);
    }
    cursorWidget = nullptr;
}

} // namespace cursors

namespace platform {

HICON__* LoadThemeCursor(const std::string& name) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) {
        return nullptr;
    }
    GdkCursor* themeCursor = gdk_cursor_new_from_name(display, name.c_str());
    // The handle owns one reference to the toolkit cursor, which DestroyCursor releases; a name
    // the theme lacks gives nullptr.
    return themeCursor != nullptr ? new HICON__{nullptr, themeCursor} : nullptr;
}

void DestroyCursor(HICON__* cursor) {
    // A window showing the cursor holds a reference of its own.
    g_object_unref(cursor->cursor);
    delete cursor;
}

void ShowCursor(HICON__* cursor) {
    if (cursorWidget != nullptr) {
        Show(cursorWidget, cursor);
    }
}

bool CursorPosition(Point& point) {
    GdkDisplay* display = gdk_display_get_default();
    // Returns false without a display or pointer device, leaving point unchanged.
    if (display == nullptr) {
        return false;
    }
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (pointer == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    point = Point{x, y};
    return true;
}

} // namespace platform
