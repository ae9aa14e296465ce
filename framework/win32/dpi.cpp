#include "framework/win32/dpi.h"

#include "framework/win32/fonts.h"
#include "framework/win32/widetext.h"

#include <iterator>

namespace {

// Loaded by name: the calls came with Windows 10, and importing them would keep the programs
// from starting on an older system.
template <typename Function> Function UserFunction(const char* name) {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user != nullptr ? reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(user, name)))
                           : nullptr;
}

using SetAwarenessContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using DpiForWindow = UINT(WINAPI*)(HWND);

} // namespace

void DeclarePerMonitorDpiAwareness() {
    // Version 2 also scales the title bar and lets dialogs follow; a system without it (Windows
    // 10 before 1703, Wine 8) refuses it and may still take version 1.
    if (const auto declare = UserFunction<SetAwarenessContext>("SetProcessDpiAwarenessContext")) {
        if (!declare(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
            declare(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        }
    }
}

UINT DpiOf(HWND window) {
    static const auto dpiForWindow = UserFunction<DpiForWindow>("GetDpiForWindow");
    if (const UINT dpi = dpiForWindow != nullptr && window != nullptr ? dpiForWindow(window) : 0;
        dpi > 0) {
        return dpi;
    }
    HDC context = GetDC(window);
    if (context == nullptr) {
        return USER_DEFAULT_SCREEN_DPI;
    }
    const int dpi = GetDeviceCaps(context, LOGPIXELSY);
    ReleaseDC(window, context);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

void FollowDpiChange(HWND window, WPARAM wParam, LPARAM lParam) {
    const UINT dpi = HIWORD(wParam);
    EnumChildWindows(
        window,
        [](HWND control, LPARAM newDpi) -> BOOL {
            const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
            const HFONT scaled = FontAtDpi(font, static_cast<UINT>(newDpi));
            if (scaled != font) {
                SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(scaled), FALSE);
            }
            return TRUE;
        },
        static_cast<LPARAM>(dpi));
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

namespace {

// The average character of the font at 96 dpi, measured as the dialog manager measures a
// dialog's font: the mean width of the 52 letters, rounded, and the font's height.
DialogBaseUnits BaseUnitsAt96(const DialogFont& font) {
    LOGFONTW description{};
    description.lfHeight = -MulDiv(font.points, USER_DEFAULT_SCREEN_DPI, 72);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    WideFromUtf8(font.face).copy(description.lfFaceName, std::size(description.lfFaceName) - 1);
    HDC screen = GetDC(nullptr);
    HFONT made = CreateFontIndirectW(&description);
    HGDIOBJ before = SelectObject(screen, made);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    constexpr wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(screen, letters, std::size(letters) - 1, &extent);
    SelectObject(screen, before);
    DeleteObject(made);
    ReleaseDC(nullptr, screen);
    return {(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

} // namespace

void LayOutAtItsDpi(HWND window, const DialogTemplate& dialog) {
    const DialogFont font = FontOf(dialog);
    // In the system's font the system's own layout stands.
    if (!font.named) {
        return;
    }
    const DialogLayout layout = LayOutDialog(dialog, BaseUnitsAt96(font), DpiOf(window));
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // The frame and title bar keep the size the system gave them.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left - client.right + layout.client.cx,
                 outer.bottom - outer.top - client.bottom + layout.client.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const DialogLayout::Item& item : layout.items) {
        if (HWND control = GetDlgItem(window, item.id)) {
            SetWindowPos(control, nullptr, item.rect.left, item.rect.top,
                         item.rect.right - item.rect.left, item.rect.bottom - item.rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}
