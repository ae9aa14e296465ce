/*
 * Paints a static control by default: a text control first, and only when nothing was drawn, a
 * black frame's outline. For text, PaintText takes the colours from the window's object, or from
 * the system colours and the window's font. It lays the text out as one Pango line through
 * textlayout, places it by the alignment style, and draws the background, the text and any
 * underline or strike-out rectangles on the window's paint context.
 */
#include "framework/gtk/statictext.h"

#include "framework/graphics/dc.h"
#include "framework/graphics/syscolors.h"
#include "framework/gtk/cairocolor.h"
#include "framework/gtk/textlayout.h"
#include "framework/resources/resources.h"
#include "framework/windowing/staticcontrol.h"
#include "framework/windowing/windowattributes.h"
#include "framework/windowing/windowevents.h"

#include <pango/pangocairo.h>

#include <utility>

namespace statictext {
namespace {

constexpr DWORD SS_SIMPLE = 0x0000000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;

bool IsTextControl(HWND window) {
    // The type is the masked part of the style; a window without a parent never counts, whatever
    // its style.
    const DWORD type = window->style & SS_TYPEMASK;
    return window->parent != nullptr && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                                         type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP);
}

// Draws the control's text; false for a window that is no text control or has no text.
bool PaintText(HWND window) {
    if (!IsTextControl(window) || window->text.IsEmpty()) {
        return false;
    }
    // The colours of the text unless its object chose others, in the control's own font.
    ControlTextStyle style{};
    // A null return means no object chose colours, so the window-text colour, a transparent
    // background and the window's font apply; defaultFont is true when that font cannot be read,
    // and Create then uses the controls' default font.
    if (WindowEvents::ControlColors(window, style) == nullptr) {
        style.textColor = GetSysColor(COLOR_WINDOWTEXT);
        style.backgroundMode = TRANSPARENT;
        style.defaultFont = GetLogFont(GetWindowFont(window), &style.font) == FALSE;
    }
    // The handler may have destroyed the window.
    if (!IsWindow(window)) {
        // Returning true also keeps Paint from drawing a frame on a window that no longer exists.
        return true;
    }

    PangoLayout* layout =
        textlayout::Create(window->widget, style.defaultFont ? nullptr : &style.font, window->text);
    const SIZE text = textlayout::Extent(layout);
    const int width = gtk_widget_get_allocated_width(window->widget);
    const int height = gtk_widget_get_allocated_height(window->widget);
    const DWORD type = window->style & SS_TYPEMASK;
    // For example, width 100 and text width 40 give x 30 when centred, 60 when right-aligned and 0
    // otherwise; text wider than the control gives a negative x.
    const int x = type == SS_CENTER  ? (width - text.cx) / 2
                  : type == SS_RIGHT ? width - text.cx
                                     : 0;
    const int y = (window->style & SS_CENTERIMAGE) != 0 ? (height - text.cy) / 2 : 0;

    cairo_t* context = window->paintContext;
    cairo_save(context);
    if (style.backgroundMode == OPAQUE) {
        SetSourceColor(context, CDC().GetBkColor());
        cairo_rectangle(context, x, y, text.cx, text.cy);
        cairo_fill(context);
    }
    SetSourceColor(context, style.textColor);
    cairo_move_to(context, x, y);
    pango_cairo_show_layout(context, layout);
    // Pango draws neither line here, so both come from the font metrics; with the default font
    // neither is drawn.
    const bool underline = !style.defaultFont && style.font.lfUnderline != 0;
    const bool strikeOut = !style.defaultFont && style.font.lfStrikeOut != 0;
    const textlayout::LineRects lines = textlayout::Lines(layout);
    for (const auto& [wanted, line] :
         {std::pair{underline, lines.underline}, std::pair{strikeOut, lines.strikeOut}}) {
        if (wanted) {
            cairo_rectangle(context, x + line.left, y + line.top, line.right - line.left,
                            line.bottom - line.top);
            cairo_fill(context);
        }
    }
    cairo_restore(context);
    g_object_unref(layout);
    return true;
}

} // namespace

void Paint(HWND window) {
    if (PaintText(window) || window->parent == nullptr ||
        (window->style & SS_TYPEMASK) != SS_BLACKFRAME) {
        return;
    }
    // A black frame: a one-pixel outline just inside the control's edges.
    const int width = gtk_widget_get_allocated_width(window->widget);
    const int height = gtk_widget_get_allocated_height(window->widget);
    cairo_t* context = window->paintContext;
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, 1);
    // The half-pixel offset puts the one-pixel stroke on whole pixels inside the allocated area.
    cairo_rectangle(context, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(context);
}

} // namespace statictext
