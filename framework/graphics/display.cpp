/*
 * Forwards display questions to the backend, falling back to 96 DPI for a dead window or no
 * answer.
 */
#include "framework/graphics/display.h"

#include "framework/graphics/backend.h"

int GetDisplayPixelsPerInch() {
    return platform::DisplayPixelsPerInch();
}

UINT GetDpiForWindow(HWND window) {
    if (!IsWindow(window)) {
        return USER_DEFAULT_SCREEN_DPI;
    }
    const unsigned dpi = platform::WindowDpi(window);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}
