// CPaintDC: the drawing surface of a window during its OnPaint.
#pragma once

#include "framework/graphics/surface.h"
#include "framework/windowing/window.h"

class CPaintDC {
public:
    // Valid only inside the window's OnPaint; elsewhere every drawing call does nothing.
    explicit CPaintDC(CWnd* window);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // Copies a block of `source` to (x, y) in one transfer, clipped to both.
    void BitBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                int sourceY);
    void FillSolidRect(const RECT& rect, COLORREF color);
    // Paints the window's background over the whole client area.
    void EraseBackground();
    void DrawIcon(int x, int y, HICON icon);

private:
    // The window being painted, or nullptr outside its OnPaint.
    HWND m_window;
};
