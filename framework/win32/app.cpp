// The program's entry into the layer over the platform and its message loop.
#include "framework/systemmetrics.h"
#include "framework/winapp.h"

#include "framework/win32/native.h"
#include "framework/win32/nativedesktop.h"

int AfxWinMain(int, char**) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    app->SetDefaultNames();
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}

int CWinApp::Run() {
    // The main window runs its own modal loop (DoModal) inside InitInstance; a program whose
    // main window is modeless is not made on this platform's layer.
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const {
    return native::LoadAppIcon(id);
}

int GetSystemMetrics(int index) {
    return native::GetSystemMetrics(index);
}
