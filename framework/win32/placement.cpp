#include "framework/windowing/placement.h"

#include "framework/win32/nativeplacement.h"

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (!IsWindow(window) || placement == nullptr || native::GetParent(window) != nullptr) {
        return FALSE;
    }
    return native::GetPlacement(window, placement) ? TRUE : FALSE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (!IsWindow(window) || placement == nullptr || native::GetParent(window) != nullptr) {
        return FALSE;
    }
    return native::SetPlacement(window, placement) ? TRUE : FALSE;
}
