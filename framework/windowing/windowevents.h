// What the core gives a backend: the events of its windows, handed to the On... handlers of the
// object attached to each (window.h). A backend translates its toolkit's signals or the
// platform's messages into these calls, on the GUI thread. Each returns false when the window has
// no object, so that the backend does the window's default instead. Plain types only, as the
// contracts (backend.h).
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>
#include <string>

struct HWND__;
struct HICON__;
struct HBRUSH__;
class CDialog;

// The colours, background mode and font a static control draws its text in, as the object's
// CtlColor chose them.
struct ControlTextStyle {
    std::uint32_t textColor;
    // TRANSPARENT or OPAQUE.
    int backgroundMode;
    // The font, unless it is the default font of controls.
    bool defaultFont;
    platform::LogFont font;
};

class WindowEvents {
public:
    using Window = HWND__*;

    // A dialog's window exists (RunModal made it): the dialog being run is attached to it.
    static void DialogCreated(Window dialog);
    // Its controls exist too; the value OnInitDialog returns (true: the layer sets the focus).
    static bool InitDialog(Window dialog);

    static bool Paint(Window window);
    static void Timer(Window window, std::uintptr_t id);
    // A message posted to the window (Post) or another message of the application's range.
    static bool Posted(Window window, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam);
    static bool SysCommand(Window window, unsigned command, std::intptr_t lParam);
    static bool TitleDoubleClick(Window window, unsigned hitTest, platform::Point point);
    // The close command (what SysCommandDefault does with SC_CLOSE).
    static bool Close(Window window);
    // A command: a button (IDOK, IDCANCEL, also the Enter and Escape keys) or, from `control`, a
    // control's notification, which goes back to the control first.
    static bool Command(Window window, int id, unsigned notification, Window control);
    static bool NeedToolTipText(Window window, std::string& text);
    // The user asked for the context menu of `window` (a right click in its client area, at
    // `point` on the screen), or from the keyboard (Shift+F10 or the menu key; `point` is then
    // (-1, -1)). False when the window has no object.
    static bool ContextMenu(Window window, platform::Point point);
    // The pointer entered `window`, a child of `owner` or `owner` itself: true when a handler
    // set the cursor.
    static bool SetCursor(Window owner, Window window, unsigned hitTest, unsigned message);
    static HICON__* QueryDragIcon(Window window);
    // Before the control draws its text: the style it draws in, and the brush of its background
    // (nullptr: the control's object leaves both to the layer, `style` untouched).
    static HBRUSH__* ControlColors(Window control, ControlTextStyle& style);

    // The window is being destroyed: its object's OnDestroy runs (a parent's before its
    // children's). A modal dialog destroyed before it ended ends as cancelled.
    static void Destroying(Window window);
    // The window is gone: its object is detached, and requests made for it from other threads
    // find nothing from now on. The backend frees its own record only after this.
    static void Gone(Window window);

private:
    friend class CDialog;
    // The dialog whose window the next DialogCreated on this thread is; returns the one before.
    static CDialog* Starting(CDialog* dialog);
};
