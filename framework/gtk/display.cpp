#include "framework/graphics/backend.h"

#include <gdk/gdk.h>

#include <cmath>

namespace platform {

int DisplayPixelsPerInch() {
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen != nullptr ? gdk_screen_get_resolution(screen) : -1.0;
    return resolution > 0 ? static_cast<int>(std::lround(resolution)) : 96;
}

unsigned WindowDpi(HWND__*) {
    // The toolkit scales every window by its scale factor, pixels and fonts alike: the layer's
    // sizes stay those of 96 dots per inch.
    return 96;
}

} // namespace platform
