// Window placement, the same on every desktop: only top-level windows have one, and a restored
// window is kept within reach of a monitor's work area by one rule (windowreach.h).
#include "framework/windowing/placement.h"

#include "framework/windowing/backend.h"
#include "framework/windowing/windowreach.h"

namespace {

bool IsTopLevel(HWND window) {
    return IsWindow(window) && platform::ParentOf(window) == nullptr;
}

} // namespace

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (placement == nullptr || !IsTopLevel(window)) {
        return FALSE;
    }
    WINDOWPLACEMENT read{};
    if (!platform::GetPlacement(window, read)) {
        return FALSE;
    }
    read.length = sizeof(WINDOWPLACEMENT);
    *placement = read;
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (placement == nullptr || !IsTopLevel(window)) {
        return FALSE;
    }
    WINDOWPLACEMENT applied = *placement;
    applied.length = sizeof(WINDOWPLACEMENT);
    applied.rcNormalPosition = KeepReachable(applied.rcNormalPosition, platform::WorkAreas(window));
    // The minimised position has no meaning for the layer's windows.
    applied.flags &= ~WPF_SETMINPOSITION;
    return platform::SetPlacement(window, applied) ? TRUE : FALSE;
}
