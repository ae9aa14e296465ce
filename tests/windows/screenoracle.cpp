/*
 * Each function asks Win32 directly, through device contexts, window and dialog calls and
 * messages, rather than the layer. Every screen device context taken is released, and GDI objects
 * are restored before deletion. ScreenPixels copies the screen into a 32-bit top-down bitmap and
 * then strips each pixel's top byte.
 */
#include "tests/windows/screenoracle.h"

#include <windows.h>

namespace screenoracle {

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    // LOGPIXELSY is the vertical DPI the screen's device context reports to this process.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool IsPerMonitorAware() {
    using ThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // Both functions are looked up at run time, so a system lacking either yields false instead of
    // a failed load.
    HMODULE user = GetModuleHandleA("user32.dll");
    const auto current = reinterpret_cast<ThreadContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<AwarenessOf>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    return current != nullptr && awareness != nullptr &&
           awareness(current()) == DPI_AWARENESS_PER_MONITOR_AWARE;
}

platform::Rect ClientOnScreen(HWND__* window) {
    RECT client{};
    GetClientRect(window, &client);
    // The RECT's two corners are mapped in place as two POINTs, from client to screen coordinates.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return {client.left, client.top, client.right, client.bottom};
}

platform::Rect DialogUnitsInPixels(HWND__* dialog, const platform::Rect& units) {
    RECT rect{units.left, units.top, units.right, units.bottom};
    MapDialogRect(dialog, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

platform::Rect WindowOnScreen(HWND__* window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

int FontHeight(HWND__* window) {
    LOGFONTA description{};
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    GetObjectA(font, sizeof description, &description);
    return description.lfHeight;
}

void SendDpiChanged(HWND__* window, int dpi, const platform::Rect& suggested) {
    RECT rect{suggested.left, suggested.top, suggested.right, suggested.bottom};
    // The same dpi goes in both halves of wParam, for x and y. SendMessage returns only after the
    // handler, so the stack rectangle outlives its use.
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
}

std::vector<std::uint32_t> ScreenPixels(const platform::Rect& area) {
    // Flushes this thread's batched drawing so the copy sees it.
    GdiFlush();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down. For a 10 by 4 area, pixel (x, y) lands at index
    // y*10+x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* read = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Clearing the top byte of each 32-bit BI_RGB pixel leaves 0x00RRGGBB.
        pixels[i] = read[i] & 0x00FFFFFF;
    }
    // The original object is reselected first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace screenoracle
