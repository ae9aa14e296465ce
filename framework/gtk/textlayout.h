// Text laid out by Pango in a font object of the layer, for measuring and drawing.
#pragma once

#include "framework/graphics/font.h"

#include <gtk/gtk.h>

namespace textlayout {

// One line of `text` in the font `font` describes (nullptr: the default font of controls), in
// `widget`'s context, or the default font map's when `widget` is nullptr. The caller unrefs it.
// Underline and strike-out are not part of it (they change no extent): draw them with LineRects.
PangoLayout* Create(GtkWidget* widget, const LOGFONT* font, const char* text);

// The layout's logical extent in pixels.
SIZE Extent(PangoLayout* layout);

// Where the font's underline and strike-out lines lie in the layout, on whole pixels and at
// least one pixel thick, as the platform draws them: crisp in the text colour.
struct LineRects {
    RECT underline;
    RECT strikeOut;
};
LineRects Lines(PangoLayout* layout);

} // namespace textlayout
