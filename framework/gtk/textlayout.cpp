/*
 * Builds one-line Pango layouts from LOGFONT descriptions and measures them. Create turns the font
 * into a PangoFontDescription, or uses the controls' default font, and attaches it to a layout
 * made from the widget or from the default Cairo font map. Extent reads the layout's pixel size.
 * Lines places the underline and strike-out rectangles from the font metrics, measured from the
 * layout's baseline.
 */
#include "framework/gtk/textlayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace textlayout {
namespace {

// The size used when a description asks for the default one (height 0).
constexpr int defaultPixelHeight = 11;

PangoFontDescription* DescriptionOf(const LOGFONT& logFont) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description,
                                      logFont.lfFaceName[0] != '\0' ? logFont.lfFaceName : "Sans");
    // Negative heights give the characters' height, positive ones the cell's; the cell's
    // extra leading is small enough to take both as the em size.
    const int pixels = logFont.lfHeight != 0 ? std::abs(logFont.lfHeight) : defaultPixelHeight;
    // The size is in Pango units, e.g. lfHeight -13 or 13 becomes 13 × PANGO_SCALE and 0 becomes
    // 11 × PANGO_SCALE.
    pango_font_description_set_absolute_size(description,
                                             static_cast<double>(pixels) * PANGO_SCALE);
    // Weight 0 keeps Pango's default; any other weight is clamped to 100–1000, e.g. 1200 becomes
    // 1000, the same scale PangoWeight uses.
    if (logFont.lfWeight != 0) {
        pango_font_description_set_weight(
            description, static_cast<PangoWeight>(std::clamp<LONG>(logFont.lfWeight, 100, 1000)));
    }
    pango_font_description_set_style(description, logFont.lfItalic != 0 ? PANGO_STYLE_ITALIC
                                                                        : PANGO_STYLE_NORMAL);
    return description;
}

} // namespace

PangoLayout* Create(GtkWidget* widget, const LOGFONT* font, const char* text) {
    LOGFONT logFont{};
    if (font != nullptr) {
        logFont = *font;
    } else {
        GetLogFont(GetDefaultGuiFont(), &logFont);
    }
    PangoLayout* layout = nullptr;
    if (widget != nullptr) {
        layout = gtk_widget_create_pango_layout(widget, nullptr);
    } else {
        // The layout keeps its own reference to the new context, so the local one is released at
        // once.
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        layout = pango_layout_new(context);
        g_object_unref(context);
    }
    PangoFontDescription* description = DescriptionOf(logFont);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    // Length -1 reads up to the terminator; nullptr text gives an empty layout.
    pango_layout_set_text(layout, text != nullptr ? text : "", -1);
    return layout;
}

SIZE Extent(PangoLayout* layout) {
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    return SIZE{width, height};
}

LineRects Lines(PangoLayout* layout) {
    const SIZE extent = Extent(layout);
    PangoFontMetrics* metrics = pango_context_get_metrics(
        pango_layout_get_context(layout), pango_layout_get_font_description(layout), nullptr);
    const double baseline = pango_layout_get_baseline(layout);
    // Positions count upward from the baseline to the line's top edge.
    const auto line = [&](int position, int thickness) {
        // Metric positions count upward from the baseline, so subtracting them moves down. For
        // example, baseline 12288 and position -1024 with PANGO_SCALE 1024 give top 13, and a
        // thickness under half a pixel still gives height 1.
        const LONG top = static_cast<LONG>(std::lround((baseline - position) / PANGO_SCALE));
        const LONG height = std::max(1L, std::lround(static_cast<double>(thickness) / PANGO_SCALE));
        return RECT{0, top, extent.cx, top + height};
    };
    const LineRects lines{
        line(pango_font_metrics_get_underline_position(metrics),
             pango_font_metrics_get_underline_thickness(metrics)),
        line(pango_font_metrics_get_strikethrough_position(metrics),
             pango_font_metrics_get_strikethrough_thickness(metrics)),
    };
    pango_font_metrics_unref(metrics);
    return lines;
}

} // namespace textlayout
