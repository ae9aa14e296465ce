// A window's drawing surface during its paint, the same on every desktop: the block copy is
// clipped to the client area here, so a backend only hands pixels over.
#include "framework/graphics/paintdc.h"

#include "framework/graphics/backend.h"
#include "framework/windowing/backend.h"

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window != nullptr && IsWindow(window->m_hWnd) && platform::BeginPaint(window->m_hWnd)
                   ? window->m_hWnd
                   : nullptr) {}

void CPaintDC::BitBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                      int sourceY) {
    if (m_window == nullptr || source.IsEmpty()) {
        return;
    }
    const RECT client = platform::ClientRect(m_window);
    const ClippedBlock block = ClipBlock(x, y, width, height, client.right, client.bottom, sourceX,
                                         sourceY, source.Width(), source.Height());
    if (block.width <= 0 || block.height <= 0) {
        return;
    }
    const std::uint32_t* first =
        source.Pixels() + static_cast<std::size_t>(block.sourceY) * source.Width() + block.sourceX;
    platform::PaintPixels(m_window, block.x, block.y, block.width, block.height, first,
                          source.Stride());
}

void CPaintDC::FillSolidRect(const RECT& rect, COLORREF color) {
    if (m_window != nullptr) {
        platform::FillRect(m_window, rect, color);
    }
}

void CPaintDC::EraseBackground() {
    if (m_window != nullptr) {
        platform::EraseBackground(m_window);
    }
}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (m_window != nullptr && icon != nullptr) {
        platform::DrawIcon(m_window, x, y, icon);
    }
}
