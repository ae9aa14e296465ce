// Painting a window and the text attributes of its drawing, over the platform's GDI.
#include "framework/graphics/dc.h"
#include "framework/graphics/paintdc.h"

#include "framework/win32/fontdescription.h"
#include "framework/win32/native.h"

// Only NULL_BRUSH maps to something, the layer's hollow brush; every other stock object answers
// null.
HGDIOBJ GetStockObject(int object) {
    return object == NULL_BRUSH ? native::HollowBrush() : nullptr;
}

SIZE CDC::GetTextExtent(LPCTSTR text) const {
    LOGFONT font{};
    // Measures against the window only while m_hWnd is a live window, otherwise against none; a
    // null text measures as the empty one.
    const native::TextExtent extent =
        native::MeasureText(IsWindow(m_hWnd) ? m_hWnd : nullptr,
                            NativeFontDescription(m_hFont, font), text != nullptr ? text : "");
    return SIZE{extent.cx, extent.cy};
}

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window != nullptr && native::BeginPaint(window->m_hWnd) ? window->m_hWnd : nullptr) {
}

void CPaintDC::BitBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                      int sourceY) {
    if (m_window == nullptr || source.IsEmpty()) {
        return;
    }
    const native::Rect client = native::GetClientRect(m_window);
    // Clipped against the client area and the source's size; when nothing remains, nothing is
    // painted.
    const ClippedBlock block = ClipBlock(x, y, width, height, client.right, client.bottom, sourceX,
                                         sourceY, source.Width(), source.Height());
    if (block.width <= 0 || block.height <= 0) {
        return;
    }
    // The block's first source pixel: with sourceX 2, sourceY 3 and a width of 10 it is pixel 32.
    const std::uint32_t* first =
        source.Pixels() + static_cast<std::size_t>(block.sourceY) * source.Width() + block.sourceX;
    native::PaintPixels(m_window, block.x, block.y, block.width, block.height, first,
                        source.Stride());
}

void CPaintDC::FillSolidRect(const RECT& rect, COLORREF color) {
    if (m_window != nullptr) {
        native::FillRect(m_window, {rect.left, rect.top, rect.right, rect.bottom}, color);
    }
}

void CPaintDC::EraseBackground() {
    if (m_window != nullptr) {
        native::EraseBackground(m_window);
    }
}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (m_window != nullptr) {
        native::DrawIcon(m_window, x, y, icon);
    }
}
