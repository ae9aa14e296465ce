// Windows over the platform's own: the dialog loop, the window procedures that report the
// platform's messages as the layer's events, the window's own attributes and its painting.
#include "framework/graphics/backend.h"
#include "framework/windowing/backend.h"
#include "framework/windowing/windowevents.h"

#include "framework/win32/dialogtemplate.h"
#include "framework/win32/dpi.h"
#include "framework/win32/fonts.h"
#include "framework/win32/nativebitmap.h"
#include "framework/win32/tooltips.h"
#include "framework/win32/widetext.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A message being reported to the core. What the object answers goes to `result`; `handled`
// false leaves it to the window's default processing.
struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool handled = true;
};

// The messages being handled on this thread, innermost last, for the default processing that a
// handler asks for while it runs.
struct Delivery {
    Message* message;
    WNDPROC originalProcedure;
    bool isDialog;
};
thread_local std::vector<Delivery> deliveries;

// The window procedure a subclassed control had, kept as a window property.
constexpr const wchar_t* originalProcedureProperty = L"QuorvelOriginalProcedure";

// The window handling WM_PAINT now, and the context of its BeginPaint once made.
thread_local HWND paintingWindow = nullptr;
thread_local HDC paintContext = nullptr;
thread_local PAINTSTRUCT paintRecord;

// Whether the window is painting now and its painting has begun.
bool IsPainting(HWND window) {
    return window != nullptr && window == paintingWindow && paintContext != nullptr;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(LOWORD(lParam)),
                 static_cast<std::int16_t>(HIWORD(lParam))};
}

// The context menu asked for over the client area, or from the keyboard (at (-1, -1)); the one
// over the title bar is the system menu, which the default processing shows.
bool ReportContextMenu(HWND window, LPARAM lParam) {
    const POINT point = PointOf(lParam);
    if (point.x != -1 || point.y != -1) {
        POINT inClient = point;
        RECT client{};
        ScreenToClient(window, &inClient);
        ::GetClientRect(window, &client);
        if (!PtInRect(&client, inClient)) {
            return false;
        }
    }
    return WindowEvents::ContextMenu(window, platform::Point{point.x, point.y});
}

// The session ends, and the process with it as soon as this returns: the window goes now as its
// close command takes it, and what a handler left open is destroyed, so that what a window saves
// as it goes (in OnDestroy) is written first.
bool ReportSessionEnd(HWND window) {
    const bool reported = WindowEvents::SysCommand(window, SC_CLOSE, 0);
    if (reported && ::IsWindow(window)) {
        ::DestroyWindow(window);
    }
    return reported;
}

// The messages the layer posts to its windows: the application's range. Above it, from 0xC000,
// lie the messages registered by name, which other programs broadcast and the default
// processing answers.
bool IsApplicationMessage(UINT message) {
    return message >= WM_APP && message < 0xC000;
}

// Hands the message to the core's events; false when the window has no object to take it.
bool Report(Message& message, bool isDialog) {
    HWND window = message.window;
    // The first message of a dialog's window brings the window to the dialog that DoModal runs.
    if (isDialog) {
        WindowEvents::DialogCreated(window);
    }
    switch (message.message) {
    case WM_INITDIALOG:
        message.result = WindowEvents::InitDialog(window) ? TRUE : FALSE;
        return true;
    case WM_PAINT:
        return WindowEvents::Paint(window);
    case WM_TIMER:
        WindowEvents::Timer(window, message.wParam);
        return true;
    case WM_DESTROY:
        WindowEvents::Destroying(window);
        return true;
    case WM_SYSCOMMAND:
        return WindowEvents::SysCommand(window, static_cast<unsigned>(message.wParam),
                                        message.lParam);
    case WM_NCLBUTTONDBLCLK: {
        const POINT point = PointOf(message.lParam);
        return WindowEvents::TitleDoubleClick(window, static_cast<unsigned>(message.wParam),
                                              platform::Point{point.x, point.y});
    }
    case WM_QUERYDRAGICON:
        message.result = reinterpret_cast<LRESULT>(WindowEvents::QueryDragIcon(window));
        return message.result != 0;
    case WM_CLOSE:
        return WindowEvents::Close(window);
    case WM_CONTEXTMENU:
        return ReportContextMenu(window, message.lParam);
    case WM_QUERYENDSESSION:
        message.result = TRUE;
        return true;
    case WM_ENDSESSION:
        return message.wParam != FALSE && ReportSessionEnd(window);
    case WM_COMMAND:
        return WindowEvents::Command(window, LOWORD(message.wParam), HIWORD(message.wParam),
                                     reinterpret_cast<HWND>(message.lParam));
    case WM_CTLCOLORSTATIC: {
        ControlTextStyle style{};
        HBRUSH__* brush =
            WindowEvents::ControlColors(reinterpret_cast<HWND>(message.lParam), style);
        if (brush == nullptr) {
            return false;
        }
        HDC context = reinterpret_cast<HDC>(message.wParam);
        SetTextColor(context, style.textColor);
        SetBkMode(context, style.backgroundMode);
        SelectObject(context, FontFor(style.defaultFont ? nullptr : &style.font,
                                      DpiOf(reinterpret_cast<HWND>(message.lParam))));
        message.result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    case WM_DPICHANGED:
        FollowDpiChange(window, message.wParam, message.lParam);
        return true;
    case WM_SETCURSOR:
        if (WindowEvents::SetCursor(window, reinterpret_cast<HWND>(message.wParam),
                                    LOWORD(message.lParam), HIWORD(message.lParam))) {
            message.result = TRUE;
            return true;
        }
        return false;
    default:
        if (IsApplicationMessage(message.message)) {
            return WindowEvents::Posted(window, message.message, message.wParam, message.lParam);
        }
        return false;
    }
}

bool Deliver(Message& message, WNDPROC original, bool isDialog) {
    deliveries.push_back({&message, original, isDialog});
    const bool reported = Report(message, isDialog);
    deliveries.pop_back();
    if (!reported) {
        message.handled = false;
    }
    return message.handled;
}

// Paints through the object; its CPaintDC begins the painting, which ends here. A handler that
// painted nothing leaves the window valid all the same, or the requests would never stop.
bool DeliverPaint(Message& message, WNDPROC original, bool isDialog) {
    HWND outerWindow = paintingWindow;
    HDC outerContext = paintContext;
    const PAINTSTRUCT outerRecord = paintRecord;
    paintingWindow = message.window;
    paintContext = nullptr;
    const bool handled = Deliver(message, original, isDialog);
    if (paintContext != nullptr) {
        EndPaint(message.window, &paintRecord);
    } else if (handled) {
        ValidateRect(message.window, nullptr);
    }
    paintingWindow = outerWindow;
    paintContext = outerContext;
    paintRecord = outerRecord;
    return handled;
}

// A tooltip of the layer asks the window that owns the tool for its text.
bool AnswerToolTip(HWND window, UINT message, LPARAM lParam) {
    // The layer's windows are all wide ones, so the tooltip asks in the wide form.
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != TTN_GETDISPINFOW) {
        return false;
    }
    std::string text;
    WindowEvents::NeedToolTipText(window, text);
    // The text must outlive this notification, until the tooltip has copied it.
    thread_local std::wstring wide;
    wide = WideFromUtf8(text);
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    info->lpszText = wide.data();
    // Lines of a longer text break at the tooltip's width instead of running off the screen; the
    // width is that of 96 dpi, scaled by the window's.
    SendMessageW(info->hdr.hwndFrom, TTM_SETMAXTIPWIDTH, 0,
                 MulDiv(400, static_cast<int>(DpiOf(window)), USER_DEFAULT_SCREEN_DPI));
    return true;
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (AnswerToolTip(window, message, lParam)) {
        return TRUE;
    }
    // The layer's template, which RunModal hands over, lays the dialog out at its DPI before the
    // object sees it.
    if (message == WM_INITDIALOG && lParam != 0) {
        LayOutAtItsDpi(window, *reinterpret_cast<const DialogTemplate*>(lParam));
    }
    Message delivered{window, message, wParam, lParam};
    const bool handled = message == WM_PAINT ? DeliverPaint(delivered, nullptr, true)
                                             : Deliver(delivered, nullptr, true);
    if (message == WM_NCDESTROY) {
        WindowEvents::Gone(window);
        ForgetToolTipOf(window);
    }
    if (!handled) {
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
        SetWindowLongPtrW(window, DWLP_MSGRESULT, delivered.result);
        return TRUE;
    }
}

LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(window, originalProcedureProperty));
    if (AnswerToolTip(window, message, lParam)) {
        return 0;
    }
    Message delivered{window, message, wParam, lParam};
    const bool handled = message == WM_PAINT ? DeliverPaint(delivered, original, false)
                                             : Deliver(delivered, original, false);
    if (message == WM_NCDESTROY) {
        WindowEvents::Gone(window);
        RemovePropW(window, originalProcedureProperty);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    if (handled) {
        return delivered.result;
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
}

// The window's default processing of a message: of the one being delivered to it when it is
// that message, otherwise of one made up of these values.
LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        current.result = CallWindowProcW(delivery->originalProcedure, window, message,
                                         current.wParam, current.lParam);
        return current.result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

platform::Rect RectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

namespace platform {

// ---- The application ---------------------------------------------------------------------------

bool StartDesktop(int&, char**&) {
    // The platform's windows, GDI and controls are there from the start; the programs scale
    // their windows themselves, by each monitor's DPI.
    DeclarePerMonitorDpiAwareness();
    return true;
}

void HandleNextEvent() {
    MSG message{};
    if (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

Icon LoadAppIcon(unsigned id) {
    return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

// ---- Windows -----------------------------------------------------------------------------------

bool IsLiveWindow(Window window) {
    return ::IsWindow(window) != FALSE;
}

void ReportEventsOf(Window window) {
    // A dialog's procedure is the layer's already; a control's own stays its default processing.
    if (ParentOf(window) == nullptr || GetPropW(window, originalProcedureProperty) != nullptr) {
        return;
    }
    // Wide, as the control is: an ANSI procedure would turn its text into the code page.
    const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);
    SetPropW(window, originalProcedureProperty, reinterpret_cast<HANDLE>(original));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure));
}

bool Destroy(Window window) {
    return ::DestroyWindow(window) != FALSE;
}

void SetText(Window window, const std::string& text) {
    SetWindowTextW(window, WideFromUtf8(text).c_str());
}

std::string GetText(Window window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

Icon SetIcon(Window window, Icon icon, bool big) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                                                reinterpret_cast<LPARAM>(icon)));
}

bool Reposition(Window window, Window insertAfter, int x, int y, int width, int height,
                unsigned flags) {
    return ::SetWindowPos(window, insertAfter, x, y, width, height, flags) != FALSE;
}

bool Show(Window window, unsigned showCommand) {
    return ::ShowWindow(window, static_cast<int>(showCommand)) != FALSE;
}

void Focus(Window window) {
    ::SetFocus(window);
}

Rect WindowRect(Window window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return RectOf(rect);
}

Rect ClientRect(Window window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return RectOf(rect);
}

Rect RectInParent(Window window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (HWND parent = ParentOf(window)) {
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    return RectOf(rect);
}

bool IsMinimized(Window window) {
    return ::IsIconic(window) != FALSE;
}

bool IsVisible(Window window) {
    return IsWindowVisible(window) != FALSE;
}

int ControlId(Window window) {
    return ::GetDlgCtrlID(window);
}

Window ChildWithId(Window window, int id) {
    return ::GetDlgItem(window, id);
}

Window ParentOf(Window window) {
    // GetParent also answers the owner of a top-level window; the layer means the parent alone.
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(window) : nullptr;
}

std::uint32_t Style(Window window) {
    return static_cast<std::uint32_t>(GetWindowLongW(window, GWL_STYLE));
}

std::uint32_t SetStyle(Window window, std::uint32_t style) {
    const auto before =
        static_cast<std::uint32_t>(SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style)));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return before;
}

void SetFont(Window window, const LogFont* font, bool redraw) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, DpiOf(window))),
                 redraw);
}

bool StartTimer(Window window, std::uintptr_t id, unsigned elapse) {
    return ::SetTimer(window, id, elapse, nullptr) != 0;
}

bool StopTimer(Window window, std::uintptr_t id) {
    return ::KillTimer(window, id) != FALSE;
}

void Invalidate(Window window, const Rect* area, bool erase) {
    if (area == nullptr) {
        ::InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
        return;
    }
    const RECT rect{area->left, area->top, area->right, area->bottom};
    ::InvalidateRect(window, &rect, erase ? TRUE : FALSE);
}

bool Post(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return PostMessageW(window, message, wParam, lParam) != FALSE;
}

void PaintDefault(Window window) {
    DefaultProcessing(window, WM_PAINT, 0, 0);
}

void SysCommandDefault(Window window, unsigned command, std::intptr_t lParam) {
    DefaultProcessing(window, WM_SYSCOMMAND, command, lParam);
}

void TitleDoubleClickDefault(Window window, unsigned hitTest, Point point) {
    DefaultProcessing(window, WM_NCLBUTTONDBLCLK, hitTest, MAKELPARAM(point.x, point.y));
}

// ---- Dialogs -----------------------------------------------------------------------------------

bool RunModal(unsigned templateId, const DialogTemplate* dialog) {
    // The program's own dialog resource when it has one; otherwise the template the program
    // installed, laid out in memory as the platform takes it.
    // Wide dialogs, whose windows and controls keep any text the layer gives them.
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5)) != nullptr) {
        return DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), nullptr, DialogProcedure,
                               reinterpret_cast<LPARAM>(dialog)) != -1;
    }
    if (dialog == nullptr) {
        return false;
    }
    const std::vector<std::uint16_t> inMemory = BuildDialogTemplate(*dialog);
    return DialogBoxIndirectParamW(module, reinterpret_cast<const DLGTEMPLATE*>(inMemory.data()),
                                   nullptr, DialogProcedure,
                                   reinterpret_cast<LPARAM>(dialog)) != -1;
}

void EndModal(Window dialog, std::intptr_t result) {
    ::EndDialog(dialog, result);
}

// ---- Painting ----------------------------------------------------------------------------------

bool BeginPaint(HWND__* window) {
    if (window != paintingWindow) {
        return false;
    }
    if (paintContext == nullptr) {
        paintContext = ::BeginPaint(window, &paintRecord);
    }
    return paintContext != nullptr;
}

void PaintPixels(HWND__* window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int stride) {
    if (!IsPainting(window)) {
        return;
    }
    // Only the part the paint can change: a frame that changed a corner hands over the corner.
    const RECT& asked = paintRecord.rcPaint;
    const int left = std::max<int>(x, asked.left);
    const int top = std::max<int>(y, asked.top);
    const int right = std::min<int>(x + width, asked.right);
    const int bottom = std::min<int>(y + height, asked.bottom);
    if (left >= right || top >= bottom) {
        return;
    }
    const int partWidth = right - left;
    const int partHeight = bottom - top;
    // The part alone, row after row: the platform then reads exactly what it paints.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(partWidth) * partHeight);
    for (int row = 0; row < partHeight; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(
                               reinterpret_cast<const std::uint8_t*>(pixels) +
                               static_cast<std::size_t>(top - y + row) * stride) +
                           (left - x);
        std::copy(line, line + partWidth,
                  block.begin() + static_cast<std::ptrdiff_t>(row) * partWidth);
    }
    const BITMAPINFO info = TopDownBitmapInfo(partWidth, partHeight);
    SetDIBitsToDevice(paintContext, left, top, static_cast<DWORD>(partWidth),
                      static_cast<DWORD>(partHeight), 0, 0, 0, static_cast<UINT>(partHeight),
                      block.data(), &info, DIB_RGB_COLORS);
}

void FillRect(HWND__* window, const Rect& rect, std::uint32_t colorRef) {
    if (!IsPainting(window)) {
        return;
    }
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // An opaque empty text fills with the background colour without making a brush.
    const COLORREF before = SetBkColor(paintContext, colorRef);
    ExtTextOutW(paintContext, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(paintContext, before);
}

void EraseBackground(HWND__* window) {
    if (!IsPainting(window)) {
        return;
    }
    RECT area{};
    ::GetClientRect(window, &area);
    ::FillRect(paintContext, &area, GetSysColorBrush(COLOR_BTNFACE));
}

void DrawIcon(HWND__* window, int x, int y, HICON__* icon) {
    if (IsPainting(window)) {
        ::DrawIcon(paintContext, x, y, icon);
    }
}

} // namespace platform
