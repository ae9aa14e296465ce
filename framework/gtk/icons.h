// The layer's icons: pictures decoded once from the application's resources and kept for the
// life of the process.
#pragma once

#include "framework/windowing/window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

// An icon of the resources holds its picture; a cursor (HCURSOR is an HICON) its toolkit cursor.
struct HICON__ {
    GdkPixbuf* picture;
    GdkCursor* cursor = nullptr;
};

namespace icons {

// The icon resource `id`, decoded on first use; nullptr when there is none.
HICON Load(UINT id);
GdkPixbuf* PixbufOf(HICON icon);

} // namespace icons
