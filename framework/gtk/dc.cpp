#include "framework/dc.h"

#include "framework/gtk/textlayout.h"
#include "framework/gtk/windowrecord.h"

struct HBRUSH__ {
    int stockObject;
};

HGDIOBJ GetStockObject(int object) {
    static HBRUSH__ hollowBrush{NULL_BRUSH};
    return object == NULL_BRUSH ? &hollowBrush : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_crText;
    m_crText = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    const int previous = m_nBkMode;
    m_nBkMode = mode;
    return previous;
}

HFONT CDC::SelectObject(HFONT font) {
    const HFONT previous = m_hFont;
    m_hFont = font != nullptr ? font : GetDefaultGuiFont();
    return previous;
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
