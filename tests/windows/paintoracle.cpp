/*
 * Each function makes one Win32 call on the window, asking the platform's own update region and
 * cursor.
 */
#include "tests/windows/paintoracle.h"

#include <windows.h>

namespace paintoracle {

bool HasPendingPaint(HWND__* window) {
    // FALSE means that asking never erases the background.
    return GetUpdateRect(window, nullptr, FALSE) != FALSE;
}

void ForgetPendingPaint(HWND__* window) {
    ValidateRect(window, nullptr);
}

Area PendingPaint(HWND__* window) {
    RECT rect{};
    GetUpdateRect(window, &rect, FALSE);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void MovePointer(int x, int y) {
    SetCursorPos(x, y);
}

} // namespace paintoracle
