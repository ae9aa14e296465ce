#include "framework/graphics/backend.h"

#include <gdk/gdk.h>

#include <cmath>

namespace platform {

int DisplayPixelsPerInch() {
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen != nullptr ? gdk_screen_get_resolution(screen) : -1.0;
    return resolution > 0 ? static_cast<int>(std::lround(resolution)) : 96;
}

} // namespace platform
