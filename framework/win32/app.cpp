// The program's entry into the layer over the platform and its message loop.
#include "framework/graphics/systemmetrics.h"
#include "framework/windowing/winapp.h"

#include "framework/win32/native.h"
#include "framework/win32/nativedesktop.h"

int AfxWinMain(int, char**) {
    // The platform needs no preparing: its windows, GDI and controls are there from the start.
    return AfxRunApplication();
}

int CWinApp::Run() {
    // The layer makes no modeless windows: a main window is a dialog whose DoModal runs the
    // platform's dialog loop inside InitInstance, so nothing is left to run here.
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const {
    return native::LoadAppIcon(id);
}

int GetSystemMetrics(int index) {
    return native::GetSystemMetrics(index);
}
