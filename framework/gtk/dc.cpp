// Text measured by Pango, and the layer's stock brush.
#include "framework/graphics/backend.h"

#include "framework/gtk/textlayout.h"
#include "framework/gtk/windowrecord.h"

struct HBRUSH__ {
    int stockObject;
};

namespace platform {

Size MeasureText(HWND__* window, const LogFont* font, const std::string& text) {
    if (window == nullptr && gdk_display_get_default() == nullptr) {
        return Size{0, 0};
    }
    PangoLayout* layout =
        textlayout::Create(window != nullptr ? window->widget : nullptr, font, text.c_str());
    const SIZE extent = textlayout::Extent(layout);
    g_object_unref(layout);
    return extent;
}

HBRUSH__* HollowBrush() {
    // Nothing paints with it: the colours of a control's text say all the toolkit draws.
    static HBRUSH__ hollowBrush{5};
    return &hollowBrush;
}

} // namespace platform
