/*
 * Connects backend events to CWnd objects. Each entry looks up the object attached to the window
 * through windowobjects and calls its handler, returning false when none is attached so that the
 * backend does the default. The dialog that DoModal starts is handed over through a thread-local
 * pointer set by Starting and taken by the next DialogCreated on that thread whose window has no
 * owner. Destroying runs OnDestroy and cancels a running modal dialog. Gone then detaches the
 * object, clearing its handle and serial, so Run's loop and requests from other threads see the
 * window as gone.
 */
#include "framework/windowing/windowevents.h"

#include "framework/graphics/dc.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/windowattributes.h"
#include "framework/windowing/windowfonts.h"
#include "framework/windowing/windowobjects.h"

namespace {

// The dialog that DoModal is starting on this thread, attached to the window its backend makes.
thread_local CDialog* startingDialog = nullptr;

// An unowned window and an object that is not a CDialog both give nullptr.
CDialog* DialogOf(HWND window) {
    return dynamic_cast<CDialog*>(windowobjects::OwnerOf(window));
}

} // namespace

// Returns the previous value so the caller can put it back.
CDialog* WindowEvents::Starting(CDialog* dialog) {
    CDialog* before = startingDialog;
    startingDialog = dialog;
    return before;
}

void WindowEvents::DialogCreated(Window dialog) {
    // The pointer is cleared before attaching so the dialog is taken only once; a window that
    // already has an owner leaves it pending.
    if (startingDialog != nullptr && windowobjects::OwnerOf(dialog) == nullptr) {
        CDialog* starting = startingDialog;
        startingDialog = nullptr;
        starting->SubclassWindow(dialog);
    }
}

bool WindowEvents::InitDialog(Window dialog) {
    CDialog* owner = DialogOf(dialog);
    // A window with no dialog object answers true.
    return owner == nullptr || owner->OnInitDialog() != FALSE;
}

bool WindowEvents::Paint(Window window) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    owner->OnPaint();
    return true;
}

void WindowEvents::Timer(Window window, std::uintptr_t id) {
    if (CWnd* owner = windowobjects::OwnerOf(window)) {
        owner->OnTimer(id);
    }
}

bool WindowEvents::Posted(Window window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    owner->OnPostedMessage(message, wParam, lParam);
    return true;
}

bool WindowEvents::SysCommand(Window window, unsigned command, std::intptr_t lParam) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    owner->OnSysCommand(command, lParam);
    return true;
}

bool WindowEvents::TitleDoubleClick(Window window, unsigned hitTest, platform::Point point) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    owner->OnNcLButtonDblClk(hitTest, point);
    return true;
}

bool WindowEvents::Close(Window window) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    owner->OnClose();
    return true;
}

bool WindowEvents::Command(Window window, int id, unsigned notification, Window control) {
    // A control's notification goes back to the control first.
    if (control != nullptr) {
        if (CWnd* owner = windowobjects::OwnerOf(control);
            owner != nullptr && owner->OnReflectedCommand(notification)) {
            return true;
        }
    }
    CDialog* dialog = DialogOf(window);
    if (dialog != nullptr && id == IDOK) {
        dialog->OnOK();
        return true;
    }
    if (dialog != nullptr && id == IDCANCEL) {
        dialog->OnCancel();
        return true;
    }
    // Other ids of a dialog, and every command of a window without a dialog, return false so the
    // backend does its default.
    return false;
}

bool WindowEvents::NeedToolTipText(Window window, std::string& text) {
    CWnd* owner = windowobjects::OwnerOf(window);
    CString asked;
    // The handler starts from an empty string; its FALSE means no tooltip is shown.
    if (owner == nullptr || !owner->OnNeedToolTipText(asked)) {
        return false;
    }
    text = asked.str();
    return true;
}

bool WindowEvents::ContextMenu(Window window, platform::Point point) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return false;
    }
    // The window passed is the owner itself; CWnd's default then walks up through the parents.
    owner->OnContextMenu(owner, POINT{point.x, point.y});
    return true;
}

bool WindowEvents::SetCursor(Window owner, Window window, unsigned hitTest, unsigned message) {
    CWnd* object = windowobjects::OwnerOf(owner);
    // FromHandle gives nullptr for a child with no object, and the handler receives that.
    return object != nullptr &&
           object->OnSetCursor(CWnd::FromHandle(window), hitTest, message) != FALSE;
}

HICON__* WindowEvents::QueryDragIcon(Window window) {
    CWnd* owner = windowobjects::OwnerOf(window);
    return owner != nullptr ? owner->OnQueryDragIcon() : nullptr;
}

HBRUSH__* WindowEvents::ControlColors(Window control, ControlTextStyle& style) {
    CWnd* owner = windowobjects::OwnerOf(control);
    if (owner == nullptr) {
        return nullptr;
    }
    // What the control draws with unless told otherwise: its own font.
    CDC dc(control);
    // Selecting the control's font first means a CtlColor that sets no font still reports the
    // control's own font.
    dc.SelectObject(GetWindowFont(control));
    HBRUSH brush = owner->CtlColor(&dc, CTLCOLOR_STATIC);
    if (brush == nullptr) {
        return nullptr;
    }
    style.textColor = dc.GetTextColor();
    style.backgroundMode = dc.GetBkMode();
    // defaultFont is true for the default GUI font and for a font whose description cannot be
    // read.
    style.defaultFont = dc.GetCurrentFont() == GetDefaultGuiFont() ||
                        GetLogFont(dc.GetCurrentFont(), &style.font) == FALSE;
    return brush;
}

void WindowEvents::Destroying(Window window) {
    CWnd* owner = windowobjects::OwnerOf(window);
    if (owner == nullptr) {
        return;
    }
    owner->OnDestroy();
    // A dialog destroyed during its modal run, by DestroyWindow or by another program, ends the
    // run as cancelled: the user saw it close.
    if (CDialog* dialog = DialogOf(window); dialog != nullptr && dialog->m_modalRunning) {
        // Runs after OnDestroy, so the dialog's own cleanup comes before the modal run ends.
        dialog->EndDialog(IDCANCEL);
    }
}

void WindowEvents::Gone(Window window) {
    ForgetWindowFont(window);
    // The font entry is dropped first. A null handle then ends Run's loop, and a zero serial makes
    // later WithWindow lookups find nothing.
    if (CWnd* owner = windowobjects::Forget(window)) {
        owner->m_hWnd = nullptr;
        owner->m_windowSerial = 0;
    }
}
