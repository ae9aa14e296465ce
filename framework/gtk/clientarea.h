// The client area of a top-level window: a fixed container whose size is the one it is given
// (the template's), whatever its children ask for. A child that reaches beyond it is cut off
// at the window's edge; it never makes the window grow.
#pragma once

#include <gtk/gtk.h>

namespace clientarea {

// A new client area of `width` x `height` pixels.
GtkWidget* New(int width, int height);

} // namespace clientarea
