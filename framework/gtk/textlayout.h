// Text laid out by Pango in a font object of the layer, for measuring and drawing.
#pragma once

#include "framework/font.h"

#include <gtk/gtk.h>

namespace textlayout {

// One line of `text` in `font` (nullptr: the default font), with the font's underline and
// strike-out, in `widget`'s context, or the default font map's when `widget` is nullptr.
// The caller unrefs it.
PangoLayout* Create(GtkWidget* widget, HFONT font, const char* text);

// The layout's logical extent in pixels.
SIZE Extent(PangoLayout* layout);

} // namespace textlayout
