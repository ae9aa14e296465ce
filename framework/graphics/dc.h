// CDC: the text attributes of a window's drawing (colours, background mode, font) and text
// measurement. The layer hands one to a control's CtlColor before the control draws its text;
// CClientDC measures text in a window outside painting.
#pragma once

#include "framework/base/wintypes.h"
#include "framework/graphics/font.h"
#include "framework/windowing/window.h"

// Background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// The control type that CtlColor is told: a static control.
inline constexpr UINT CTLCOLOR_STATIC = 6;

// Drawing objects handed out by the layer.
using HGDIOBJ = void*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
// The stock hollow brush: a control's background is not painted, so its parent's shows.
inline constexpr int NULL_BRUSH = 5;
// The stock object, or nullptr for one the layer does not offer.
HGDIOBJ GetStockObject(int object);

class CDC {
public:
    // Measures text in `window` (any window of the layer), or on the screen when it is nullptr.
    explicit CDC(HWND window = nullptr) : m_hWnd(window) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_crText; }
    // Returns the previous mode; 0, changing nothing, for a mode that is neither TRANSPARENT nor
    // OPAQUE.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_nBkMode; }
    // What an opaque background is filled with.
    COLORREF GetBkColor() const { return m_crBk; }
    // Returns the font selected before; nullptr selects the default font.
    HFONT SelectObject(HFONT font);
    HFONT GetCurrentFont() const { return m_hFont; }

    // The extent of one line of text in the selected font, in pixels; (0, 0) without a display.
    SIZE GetTextExtent(LPCTSTR text) const;

private:
    HWND m_hWnd;
    // A fresh context: black text on an opaque white background, the default font.
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    HFONT m_hFont = GetDefaultGuiFont();
};

// The context of a window's client area.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window) : CDC(window != nullptr ? window->m_hWnd : nullptr) {}
};
