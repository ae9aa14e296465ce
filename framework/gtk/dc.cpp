#include "framework/graphics/dc.h"

#include "framework/gtk/textlayout.h"
#include "framework/gtk/windowrecord.h"

struct HBRUSH__ {
    int stockObject;
};

HGDIOBJ GetStockObject(int object) {
    static HBRUSH__ hollowBrush{NULL_BRUSH};
    return object == NULL_BRUSH ? &hollowBrush : nullptr;
}

SIZE CDC::GetTextExtent(LPCTSTR text) const {
    GtkWidget* widget = IsWindow(m_hWnd) ? m_hWnd->widget : nullptr;
    if (widget == nullptr && gdk_display_get_default() == nullptr) {
        return SIZE{0, 0};
    }
    PangoLayout* layout = textlayout::Create(widget, m_hFont, text);
    const SIZE extent = textlayout::Extent(layout);
    g_object_unref(layout);
    return extent;
}
