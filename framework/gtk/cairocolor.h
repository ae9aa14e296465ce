// A colour of the layer as the colour cairo paints with next.
#pragma once

#include "framework/base/wintypes.h"

#include <cairo.h>

inline void SetSourceColor(cairo_t* context, COLORREF color) {
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}
