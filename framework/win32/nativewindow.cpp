// The windows of the layer over the platform: the dialog loop, the window procedures that hand
// messages to the layer, and the window's own attributes.
#include "framework/win32/native.h"

#include "framework/win32/nativebitmap.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace native {

namespace {

// The messages being handled on this thread, innermost last, for DefaultProcessing.
struct Delivery {
    Message* message;
    WNDPROC originalProcedure;
    bool isDialog;
};
thread_local std::vector<Delivery> deliveries;

// The window procedure a subclassed control had, kept as a window property.
constexpr const char* originalProcedureProperty = "QuorvelOriginalProcedure";

// The window handling WM_PAINT now, and the context of its BeginPaint once made.
thread_local HWND paintingWindow = nullptr;
thread_local HDC paintContext = nullptr;
thread_local PAINTSTRUCT paintRecord;

// Whether the window is painting now and its painting has begun.
bool IsPainting(HWND window) {
    return window != nullptr && window == paintingWindow && paintContext != nullptr;
}

bool Deliver(Message& message, WNDPROC original, bool isDialog) {
    deliveries.push_back({&message, original, isDialog});
    const bool delivered = DeliverToObject(message);
    deliveries.pop_back();
    return delivered;
}

// Paints through the object; its CPaintDC begins the painting, which ends here. A handler that
// painted nothing leaves the window valid all the same, or the requests would never stop.
bool DeliverPaint(Message& message, WNDPROC original, bool isDialog) {
    HWND outerWindow = paintingWindow;
    HDC outerContext = paintContext;
    const PAINTSTRUCT outerRecord = paintRecord;
    paintingWindow = message.window;
    paintContext = nullptr;
    const bool delivered = Deliver(message, original, isDialog);
    if (paintContext != nullptr) {
        EndPaint(message.window, &paintRecord);
    } else if (delivered && message.handled) {
        ValidateRect(message.window, nullptr);
    }
    paintingWindow = outerWindow;
    paintContext = outerContext;
    paintRecord = outerRecord;
    return delivered;
}

// A tooltip of the layer asks the window that owns the tool for its text.
bool AnswerToolTip(HWND window, UINT message, LPARAM lParam) {
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != TTN_GETDISPINFOA) {
        return false;
    }
    // The text must outlive this notification, until the tooltip has copied it.
    thread_local std::string text;
    text.clear();
    Message ask{window, msgNeedToolTipText, 0, reinterpret_cast<std::intptr_t>(&text)};
    Deliver(ask, nullptr, false);
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    info->lpszText = text.data();
    // Lines of a longer text break at the tooltip's width instead of running off the screen.
    SendMessageA(info->hdr.hwndFrom, TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (AnswerToolTip(window, message, lParam)) {
        return TRUE;
    }
    Message delivered{window, message, wParam, lParam};
    bool answered = false;
    if (message == WM_PAINT) {
        answered = DeliverPaint(delivered, nullptr, true);
    } else {
        answered = Deliver(delivered, nullptr, true);
    }
    if (message == WM_NCDESTROY) {
        WindowGone(window);
    }
    if (!answered || !delivered.handled) {
        return FALSE;
    }
    // Messages whose answer is the procedure's own return value; the rest answer through
    // DWLP_MSGRESULT.
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
        return delivered.result;
    default:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, delivered.result);
        return TRUE;
    }
}

LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropA(window, originalProcedureProperty));
    if (AnswerToolTip(window, message, lParam)) {
        return 0;
    }
    Message delivered{window, message, wParam, lParam};
    bool answered = false;
    if (message == WM_PAINT) {
        answered = DeliverPaint(delivered, original, false);
    } else {
        answered = Deliver(delivered, original, false);
    }
    if (message == WM_NCDESTROY) {
        WindowGone(window);
        RemovePropA(window, originalProcedureProperty);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    if (answered && delivered.handled) {
        return delivered.result;
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
}

} // namespace

std::intptr_t RunDialog(unsigned templateId, const void* inMemoryTemplate) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    if (FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5)) != nullptr) {
        return DialogBoxParamA(module, MAKEINTRESOURCEA(templateId), nullptr, DialogProcedure, 0);
    }
    if (inMemoryTemplate == nullptr) {
        return -1;
    }
    return DialogBoxIndirectParamA(module, static_cast<const DLGTEMPLATE*>(inMemoryTemplate),
                                   nullptr, DialogProcedure, 0);
}

bool EndDialog(Window dialog, std::intptr_t result) {
    return ::EndDialog(dialog, result) != FALSE;
}

void SubclassControl(Window control) {
    if (GetPropA(control, originalProcedureProperty) != nullptr) {
        return;
    }
    const LONG_PTR original = GetWindowLongPtrA(control, GWLP_WNDPROC);
    SetPropA(control, originalProcedureProperty, reinterpret_cast<HANDLE>(original));
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure));
}

std::intptr_t DefaultProcessing(Window window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    for (auto delivery = deliveries.rbegin(); delivery != deliveries.rend(); ++delivery) {
        Message& current = *delivery->message;
        if (current.window != window || current.message != message) {
            continue;
        }
        if (delivery->isDialog) {
            // A dialog's default processing is the dialog manager's, once the procedure says
            // it did not handle the message.
            current.handled = false;
            return 0;
        }
        current.result = CallWindowProcA(delivery->originalProcedure, window, message,
                                         current.wParam, current.lParam);
        return current.result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool IsWindow(Window window) {
    return window != nullptr && ::IsWindow(window) != FALSE;
}

bool DestroyWindow(Window window) {
    return ::DestroyWindow(window) != FALSE;
}

void SetText(Window window, const std::string& text) {
    SetWindowTextA(window, text.c_str());
}

std::string GetText(Window window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

Icon SetIcon(Window window, Icon icon, bool big) {
    return reinterpret_cast<HICON>(SendMessageA(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                                                reinterpret_cast<LPARAM>(icon)));
}

Icon LoadAppIcon(unsigned id) {
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

bool SetWindowPos(Window window, Window insertAfter, int x, int y, int width, int height,
                  unsigned flags) {
    return ::SetWindowPos(window, insertAfter, x, y, width, height, flags) != FALSE;
}

bool ShowWindow(Window window, int command) {
    return ::ShowWindow(window, command) != FALSE;
}

void SetFocus(Window window) {
    ::SetFocus(window);
}

Rect GetWindowRect(Window window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Rect GetClientRect(Window window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Rect GetWindowRectInParent(Window window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (HWND parent = ::GetParent(window);
        parent != nullptr && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) {
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

bool IsIconic(Window window) {
    return ::IsIconic(window) != FALSE;
}

bool IsVisible(Window window) {
    return IsWindowVisible(window) != FALSE;
}

int GetDlgCtrlID(Window window) {
    return ::GetDlgCtrlID(window);
}

Window GetDlgItem(Window window, int id) {
    return ::GetDlgItem(window, id);
}

Window GetParent(Window window) {
    // GetParent also answers the owner of a top-level window; the layer means the parent alone.
    return (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(window) : nullptr;
}

long GetStyle(Window window) {
    return GetWindowLongA(window, GWL_STYLE);
}

long SetStyle(Window window, long style) {
    const long before = SetWindowLongA(window, GWL_STYLE, style);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return before;
}

std::uintptr_t SetTimer(Window window, std::uintptr_t id, unsigned elapse) {
    return ::SetTimer(window, id, elapse, nullptr);
}

bool KillTimer(Window window, std::uintptr_t id) {
    return ::KillTimer(window, id) != FALSE;
}

void InvalidateRect(Window window, const Rect* rect, bool erase) {
    if (rect == nullptr) {
        ::InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
        return;
    }
    const RECT area{rect->left, rect->top, rect->right, rect->bottom};
    ::InvalidateRect(window, &area, erase ? TRUE : FALSE);
}

bool PostToWindow(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return PostMessageA(window, message, wParam, lParam) != FALSE;
}

bool BeginPaint(Window window) {
    if (window == nullptr || window != paintingWindow) {
        return false;
    }
    if (paintContext == nullptr) {
        paintContext = ::BeginPaint(window, &paintRecord);
    }
    return paintContext != nullptr;
}

void PaintPixels(Window window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int stride) {
    if (!IsPainting(window) || width <= 0 || height <= 0) {
        return;
    }
    // The block alone, row after row: the platform then reads exactly what it paints.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(row) * stride);
        std::copy(line, line + width, block.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    SetDIBitsToDevice(paintContext, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0,
                      0, 0, static_cast<UINT>(height), block.data(), &info, DIB_RGB_COLORS);
}

void FillRect(Window window, const Rect& rect, std::uint32_t colorRef) {
    if (!IsPainting(window)) {
        return;
    }
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // An opaque empty text fills with the background colour without making a brush.
    const COLORREF before = SetBkColor(paintContext, colorRef);
    ExtTextOutA(paintContext, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(paintContext, before);
}

void EraseBackground(Window window) {
    if (!IsPainting(window)) {
        return;
    }
    RECT area{};
    ::GetClientRect(window, &area);
    ::FillRect(paintContext, &area, GetSysColorBrush(COLOR_BTNFACE));
}

void DrawIcon(Window window, int x, int y, Icon icon) {
    if (IsPainting(window) && icon != nullptr) {
        ::DrawIcon(paintContext, x, y, icon);
    }
}

} // namespace native
