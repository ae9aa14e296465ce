#include "framework/gtk/statictext.h"

#include "framework/graphics/dc.h"
#include "framework/graphics/syscolors.h"
#include "framework/gtk/cairocolor.h"
#include "framework/gtk/controlevents.h"
#include "framework/gtk/textlayout.h"
#include "framework/resources/resources.h"
#include "framework/windowing/staticcontrol.h"
#include "framework/windowing/windowattributes.h"

#include <pango/pangocairo.h>

#include <utility>

namespace statictext {
namespace {

constexpr DWORD SS_SIMPLE = 0x0000000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;

bool IsTextControl(HWND window) {
    const DWORD type = window->style & SS_TYPEMASK;
    return window->parent != nullptr && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                                         type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP);
}

} // namespace

bool Paint(HWND window) {
    if (!IsTextControl(window) || window->text.IsEmpty()) {
        return false;
    }
    CDC dc(window);
    dc.SelectObject(GetWindowFont(window));
    if (ControlEvents::CtlColor(window, &dc) == nullptr) {
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkMode(TRANSPARENT);
    }
    // The handler may have destroyed the window.
    if (!IsWindow(window)) {
        return true;
    }

    PangoLayout* layout = textlayout::Create(window->widget, dc.GetCurrentFont(), window->text);
    const SIZE text = textlayout::Extent(layout);
    const int width = gtk_widget_get_allocated_width(window->widget);
    const int height = gtk_widget_get_allocated_height(window->widget);
    const DWORD type = window->style & SS_TYPEMASK;
    const int x = type == SS_CENTER  ? (width - text.cx) / 2
                  : type == SS_RIGHT ? width - text.cx
                                     : 0;
    const int y = (window->style & SS_CENTERIMAGE) != 0 ? (height - text.cy) / 2 : 0;

    cairo_t* context = window->paintContext;
    cairo_save(context);
    if (dc.GetBkMode() == OPAQUE) {
        SetSourceColor(context, dc.GetBkColor());
        cairo_rectangle(context, x, y, text.cx, text.cy);
        cairo_fill(context);
    }
    SetSourceColor(context, dc.GetTextColor());
    cairo_move_to(context, x, y);
    pango_cairo_show_layout(context, layout);
    LOGFONT font{};
    GetLogFont(dc.GetCurrentFont(), &font);
    const textlayout::LineRects lines = textlayout::Lines(layout);
    for (const auto& [wanted, line] : {std::pair{font.lfUnderline != 0, lines.underline},
                                       std::pair{font.lfStrikeOut != 0, lines.strikeOut}}) {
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

} // namespace statictext
