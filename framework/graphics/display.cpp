#include "framework/graphics/display.h"

#include "framework/graphics/backend.h"

int GetDisplayPixelsPerInch() {
    return platform::DisplayPixelsPerInch();
}
