// The Win32 calls of the desktop layer, in plain types. <windows.h> and the framework's headers
// cannot meet in one source (the platform's macros and typedefs clash with the framework's
// constants and records), so only the native*.cpp sources include <windows.h>; the rest of the
// layer reaches the platform through these functions. Window, icon and module handles are the
// platform's own: both sides name the same incomplete structures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HWND__;
struct HICON__;
struct HINSTANCE__;

namespace native {

using Window = HWND__*;
using Icon = HICON__*;

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The messages the layer hands to the objects of its windows.
inline constexpr unsigned msgDestroy = 0x0002;
inline constexpr unsigned msgPaint = 0x000F;
inline constexpr unsigned msgClose = 0x0010;
inline constexpr unsigned msgSetCursor = 0x0020;
inline constexpr unsigned msgQueryDragIcon = 0x0037;
inline constexpr unsigned msgNcLButtonDblClk = 0x00A3;
inline constexpr unsigned msgInitDialog = 0x0110;
inline constexpr unsigned msgCommand = 0x0111;
inline constexpr unsigned msgSysCommand = 0x0112;
inline constexpr unsigned msgTimer = 0x0113;
inline constexpr unsigned msgCtlColorStatic = 0x0138;
inline constexpr unsigned msgApp = 0x8000;
// Sent by the layer's own tooltips for their text: lParam is a std::string* to fill.
inline constexpr unsigned msgNeedToolTipText = 0x8000 - 1;

// A message for the object attached to a window. What the object answers goes to `result`;
// `handled` false leaves it to the window's default processing.
struct Message {
    Window window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::intptr_t result = 0;
    bool handled = true;
};

// Implemented by the layer: hands a message to the object attached to its window; false when
// no object is attached.
bool DeliverToObject(Message& message);
// Implemented by the layer: the window is being destroyed (after its OnDestroy); forget it.
void WindowGone(Window window);

// The dialog loop. A template found among the module's resources (`templateId`) or, failing
// that, `inMemoryTemplate` (a DLGTEMPLATE built by the layer). Messages go to DeliverToObject;
// returns the EndDialog result or -1.
std::intptr_t RunDialog(unsigned templateId, const void* inMemoryTemplate);
bool EndDialog(Window dialog, std::intptr_t result);
// Attaches the layer's window procedure to a control, whose own stays its default processing.
void SubclassControl(Window control);
// The window's default processing of a message: of the one being delivered to it when it is
// that message, otherwise of one made up of these values.
std::intptr_t DefaultProcessing(Window window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam);

bool IsWindow(Window window);
bool DestroyWindow(Window window);
void SetText(Window window, const std::string& text);
std::string GetText(Window window);
Icon SetIcon(Window window, Icon icon, bool big);
Icon LoadAppIcon(unsigned id);
bool SetWindowPos(Window window, Window insertAfter, int x, int y, int width, int height,
                  unsigned flags);
bool ShowWindow(Window window, int command);
void SetFocus(Window window);
Rect GetWindowRect(Window window);
Rect GetClientRect(Window window);
// The window rectangle in its parent's client area (on the screen for a top-level window).
Rect GetWindowRectInParent(Window window);
bool IsIconic(Window window);
bool IsVisible(Window window);
int GetDlgCtrlID(Window window);
Window GetDlgItem(Window window, int id);
Window GetParent(Window window);
long GetStyle(Window window);
long SetStyle(Window window, long style);
std::uintptr_t SetTimer(Window window, std::uintptr_t id, unsigned elapse);
bool KillTimer(Window window, std::uintptr_t id);
void InvalidateRect(Window window, const Rect* rect, bool erase);
bool PostToWindow(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// Painting: BeginPaint for a window while it handles msgPaint (false at any other time); the
// layer's window procedure ends the painting when the handler returns.
bool BeginPaint(Window window);
// 32-bit pixels 0x00RRGGBB, `stride` bytes a row, top row first.
void PaintPixels(Window window, int x, int y, int width, int height, const std::uint32_t* pixels,
                 int stride);
void FillRect(Window window, const Rect& rect, std::uint32_t colorRef);
void EraseBackground(Window window);
void DrawIcon(Window window, int x, int y, Icon icon);

// Text in a font described by the platform's LOGFONT (60 bytes, the framework's own layout);
// nullptr: the default GUI font.
struct TextExtent {
    int cx;
    int cy;
};
TextExtent MeasureText(Window window, const void* logFont, const std::string& text);
// Applies text colour, background mode and font to the device context of a
// msgCtlColorStatic message; returns the brush to answer (nullptr: the dialog's default).
void ApplyControlColors(std::uintptr_t deviceContext, std::uint32_t textColor, int bkMode,
                        const void* logFont);
void* HollowBrush();
// Gives the window a font of the description (nullptr: the default GUI font).
void SetWindowFont(Window window, const void* logFont, bool redraw);

// Tooltips: one tooltip control a top-level window; over `owner` and each of its children, it
// asks `owner` for its text (msgNeedToolTipText).
bool AddToolTips(Window owner);
// A tool of the top-level window's tooltip over `tool` with a fixed text, replacing the one
// it had.
bool SetToolText(Window tool, const std::string& text);
// The name that assistive technologies say for the window.
void SetAccessibleName(Window window, const std::string& name);
// The level bar: a progress bar from 0 to `levelBarRange`.
inline constexpr int levelBarRange = 10000;
Window CreateProgressBar(Window parent, const Rect& rect, unsigned id, bool visible,
                         const std::string& name);
bool IsProgressBar(Window window);
void SetProgress(Window window, int position);
int GetProgress(Window window);

} // namespace native
