// The layer's icons: pictures decoded once from the application's resources and kept for the
// life of the process.
#pragma once

#include "framework/window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

struct HICON__ {
    GdkPixbuf* picture;
};

namespace icons {

// The icon resource `id`, decoded on first use; nullptr when there is none.
HICON Load(UINT id);
GdkPixbuf* PixbufOf(HICON icon);

} // namespace icons
