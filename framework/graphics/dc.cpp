// The text attributes of a drawing, the same on every desktop: plain values that the layer
// applies when it draws.
#include "framework/graphics/dc.h"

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
