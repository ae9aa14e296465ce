// Where SetCursor puts a cursor: the window whose OnSetCursor runs.
#pragma once

#include <gtk/gtk.h>

namespace cursors {

// The pointer entered `widget`; SetCursor calls until EndSetCursor apply to it.
void BeginSetCursor(GtkWidget* widget);
// `set`: a handler chose the cursor; otherwise the widget's default cursor is restored.
void EndSetCursor(bool set);

} // namespace cursors
