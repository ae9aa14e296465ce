// The text attributes of a drawing, the same on every desktop: plain values that the layer
// applies when it draws.
#include "framework/graphics/dc.h"

#include "framework/graphics/backend.h"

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

HGDIOBJ GetStockObject(int object) {
    return object == NULL_BRUSH ? platform::HollowBrush() : nullptr;
}

SIZE CDC::GetTextExtent(LPCTSTR text) const {
    LOGFONT description{};
    const bool ownFont = m_hFont != GetDefaultGuiFont() && GetLogFont(m_hFont, &description);
    return platform::MeasureText(IsWindow(m_hWnd) ? m_hWnd : nullptr,
                                 ownFont ? &description : nullptr, text != nullptr ? text : "");
}
