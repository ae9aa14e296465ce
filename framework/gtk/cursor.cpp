#include "framework/graphics/cursor.h"

#include "framework/gtk/cursors.h"
#include "framework/gtk/icons.h"

#include <set>

namespace {

// The cursors made here and not yet destroyed: only these may be destroyed.
std::set<HCURSOR> madeCursors;
GtkWidget* cursorWidget = nullptr;
HCURSOR currentCursor = nullptr;

void Show(GtkWidget* widget, HCURSOR cursor) {
    if (GdkWindow* surface = gtk_widget_get_window(widget)) {
        gdk_window_set_cursor(surface, cursor != nullptr ? cursor->cursor : nullptr);
    }
}

} // namespace

namespace cursors {

void BeginSetCursor(GtkWidget* widget) {
    cursorWidget = widget;
}

void EndSetCursor(bool set) {
    if (!set && cursorWidget != nullptr) {
        Show(cursorWidget, nullptr);
    }
    cursorWidget = nullptr;
}

} // namespace cursors

HCURSOR AfxLoadThemeCursor(LPCTSTR name) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || name == nullptr) {
        return nullptr;
    }
    GdkCursor* themeCursor = gdk_cursor_new_from_name(display, name);
    if (themeCursor == nullptr) {
        return nullptr;
    }
    auto* cursor = new HICON__{nullptr, themeCursor};
    madeCursors.insert(cursor);
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (madeCursors.erase(cursor) == 0) {
        return FALSE;
    }
    if (currentCursor == cursor) {
        currentCursor = nullptr;
    }
    // A window showing the cursor holds a reference of its own.
    g_object_unref(cursor->cursor);
    delete cursor;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    if (cursorWidget != nullptr) {
        Show(cursorWidget, cursor);
    }
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || point == nullptr) {
        return FALSE;
    }
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (pointer == nullptr) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    *point = POINT{x, y};
    return TRUE;
}
