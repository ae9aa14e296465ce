// Hands the platform's messages to the On... handlers of the object attached to each window.
#include "framework/win32/windowevents.h"
#include "framework/graphics/dc.h"
#include "framework/win32/fontdescription.h"
#include "framework/win32/native.h"
#include "framework/win32/windowregistry.h"
#include "framework/windowing/dialog.h"

#include <string>

namespace {

// The dialog that DoModal is starting on this thread, attached to the first window the dialog
// loop reports.
thread_local CDialog* startingDialog = nullptr;

// Split a packed value into 16-bit halves: for 0x00050002, LowWord gives 2 and HighWord gives 5.
constexpr WPARAM LowWord(std::uintptr_t value) {
    return value & 0xFFFF;
}
constexpr WPARAM HighWord(std::uintptr_t value) {
    return (value >> 16) & 0xFFFF;
}

} // namespace

// Kept per thread, so a dialog started on one thread never claims a window reported on another;
// the first Deliver for an unattached window takes and clears it.
void WindowEvents::StartDialog(CDialog* dialog) {
    startingDialog = dialog;
}

bool WindowEvents::Deliver(native::Message& message) {
    CWnd* owner = windowregistry::OwnerOf(message.window);
    // An unknown window arriving while a dialog starts becomes that dialog's. The pointer is
    // cleared first, so only one window is claimed, and subclassing attaches it so that OwnerOf
    // finds it for every later message.
    if (owner == nullptr && startingDialog != nullptr) {
        owner = startingDialog;
        startingDialog = nullptr;
        owner->SubclassWindow(message.window);
    }
    // False tells the backend that no object is attached, so the message gets the platform's
    // default treatment.
    if (owner == nullptr) {
        return false;
    }
    switch (message.message) {
    case native::msgInitDialog:
        // Only a CDialog answers initialisation; any other owner breaks out and the message is
        // marked unhandled.
        if (auto* dialog = dynamic_cast<CDialog*>(owner)) {
            message.result = dialog->OnInitDialog();
            return true;
        }
        break;
    case native::msgPaint:
        owner->OnPaint();
        return true;
    case native::msgTimer:
        owner->OnTimer(message.wParam);
        return true;
    case native::msgDestroy:
        owner->OnDestroy();
        return true;
    case native::msgSysCommand:
        owner->OnSysCommand(static_cast<UINT>(message.wParam), message.lParam);
        return true;
    case native::msgNcLButtonDblClk:
        // The halves go through int16_t so that positions left of or above the screen origin come
        // out negative: 0xFFFF becomes -1.
        owner->OnNcLButtonDblClk(static_cast<UINT>(message.wParam),
                                 POINT{static_cast<std::int16_t>(LowWord(message.lParam)),
                                       static_cast<std::int16_t>(HighWord(message.lParam))});
        return true;
    case native::msgQueryDragIcon:
        message.result = reinterpret_cast<std::intptr_t>(owner->OnQueryDragIcon());
        return true;
    case native::msgClose:
        owner->OnClose();
        return true;
    case native::msgCommand:
        return Command(owner, message);
    case native::msgCtlColorStatic:
        return ControlColors(message);
    case native::msgSetCursor:
        // The result is set to TRUE only when the handler accepts; otherwise the message falls
        // through to the default, which sets the cursor.
        if (owner->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(message.wParam)),
                               static_cast<UINT>(LowWord(message.lParam)),
                               static_cast<UINT>(HighWord(message.lParam)))) {
            message.result = TRUE;
            return true;
        }
        break;
    case native::msgNeedToolTipText: {
        CString text;
        if (owner->OnNeedToolTipText(text)) {
            *reinterpret_cast<std::string*>(message.lParam) = text.GetString();
        }
        return true;
    }
    default:
        // Messages numbered from msgApp upward are the program's own posted messages.
        if (message.message >= native::msgApp) {
            owner->OnPostedMessage(message.message, message.wParam, message.lParam);
            return true;
        }
        break;
    }
    // Returning true with handled false means an object exists but leaves this message to the
    // default.
    message.handled = false;
    return true;
}

bool WindowEvents::Command(CWnd* owner, native::Message& message) {
    // wParam packs the notification code in its high half and the command id in its low half.
    const auto code = static_cast<UINT>(HighWord(message.wParam));
    const auto id = static_cast<int>(LowWord(message.wParam));
    // A control's notification goes back to the control first.
    if (message.lParam != 0) {
        if (CWnd* control = windowregistry::OwnerOf(reinterpret_cast<HWND>(message.lParam));
            control != nullptr && control->OnReflectedCommand(code)) {
            return true;
        }
    }
    // The OK and Cancel ids reach only dialogs, and only after the sending control has declined
    // its reflected notification.
    auto* dialog = dynamic_cast<CDialog*>(owner);
    if (dialog != nullptr && id == IDOK) {
        dialog->OnOK();
        return true;
    }
    if (dialog != nullptr && id == IDCANCEL) {
        dialog->OnCancel();
        return true;
    }
    message.handled = false;
    return true;
}

bool WindowEvents::ControlColors(native::Message& message) {
    // lParam names the static control being coloured, and its own object is the one asked, not the
    // parent's. wParam is handed on unchanged to the native call.
    auto control = reinterpret_cast<HWND>(message.lParam);
    CWnd* owner = windowregistry::OwnerOf(control);
    if (owner == nullptr) {
        message.handled = false;
        return true;
    }
    // CtlColor sets the text colour, background mode and font on this dc. They are read back here
    // and applied natively, and a null brush leaves colouring to the default.
    CDC dc(control);
    HBRUSH brush = owner->CtlColor(&dc, CTLCOLOR_STATIC);
    if (brush == nullptr) {
        message.handled = false;
        return true;
    }
    LOGFONT font{};
    native::ApplyControlColors(message.wParam, dc.GetTextColor(), dc.GetBkMode(),
                               NativeFontDescription(dc.GetCurrentFont(), font));
    message.result = reinterpret_cast<std::intptr_t>(brush);
    return true;
}

// The owner is read before Forget, because OwnerOf finds nothing afterwards. Clearing m_hWnd lets
// DoModal, which refuses an object that still holds a window, run again.
void WindowEvents::Gone(HWND window) {
    CWnd* owner = windowregistry::OwnerOf(window);
    windowregistry::Forget(window);
    if (owner != nullptr) {
        owner->m_hWnd = nullptr;
        owner->m_windowSerial = 0;
    }
}

namespace native {

// These are the entry points by which the backend reports messages and destroyed windows.
bool DeliverToObject(Message& message) {
    return WindowEvents::Deliver(message);
}

void WindowGone(Window window) {
    WindowEvents::Gone(window);
}

} // namespace native
