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
    // Copies the sourceWidth x sourceHeight block at (sourceX, sourceY) of `source` to the
    // width x height block at (x, y), by nearest neighbour: each pixel crisp however it is
    // scaled. Clipped to both.
    void StretchBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight);
    void FillSolidRect(const RECT& rect, COLORREF color);
    // Paints the window's background over the whole client area.
    void EraseBackground();
    void DrawIcon(int x, int y, HICON icon);

private:
    // The window being painted, or nullptr outside its OnPaint.
    HWND m_window;
};
