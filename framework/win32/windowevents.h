// Delivers the platform's messages to the handlers of the object attached to a window.
#pragma once

#include "framework/win32/native.h"
#include "framework/windowing/dialog.h"

class WindowEvents {
public:
    // The dialog whose window the next unknown window of this thread is (DoModal).
    static void StartDialog(CDialog* dialog);
    // False when no object is attached; a message the object leaves to the default is not
    // `handled`.
    static bool Deliver(native::Message& message);
    // Detaches the object from a window that is gone.
    static void Gone(HWND window);

private:
    static bool Command(CWnd* owner, native::Message& message);
    static bool ControlColors(native::Message& message);
};
