// The application object: points the profile at the settings file beside the executable and
// runs the status window; the program ends when the window closes.
#pragma once

#include "framework/windowing/winapp.h"

class CLockStatusApp : public CWinApp {
public:
    // Always FALSE: the status window's modal run is the whole life of the program.
    BOOL InitInstance() override;
};
