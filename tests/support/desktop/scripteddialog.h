// A dialog that runs a test's steps inside its own modal run.
//
// The steps start from the main loop once the window manager shows the window, and may run the
// loop themselves (mainloop::RunUntil) while they wait for the desktop. They end the run
// themselves, with EndDialog or by what they test (a key, a close request); a fatal assertion
// or the watchdog ends it for them, so a broken test cannot hold the run open.
#pragma once

#include "framework/windowing/dialog.h"

#include <functional>

class ScriptedDialog : public CDialog {
public:
    // What DoModal returns when the steps had to be abandoned.
    static constexpr int abandoned = -1000;

    using CDialog::CDialog;

    // Runs the dialog modally with `steps`; returns what DoModal returned.
    INT_PTR RunScript(std::function<void()> steps);
};
