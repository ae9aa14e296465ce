// A window's attributes beyond CWnd, the same on every desktop.
#include "framework/windowing/windowattributes.h"

#include "framework/windowing/backend.h"
#include "framework/windowing/windowfonts.h"

#include <map>
#include <mutex>

namespace {

// The font objects set on windows: the backends know a window's font only by its description.
std::mutex fontsMutex;
// Entries stay until ForgetWindowFont removes them, which WindowEvents::Gone does for each window
// that is gone.
std::map<HWND, HFONT> windowFonts;

} // namespace

LONG_PTR GetWindowLong(HWND window, int index) {
    // Only GWL_STYLE is answered; any other index, or a dead window, gives 0.
    return index == GWL_STYLE && IsWindow(window) ? platform::Style(window) : 0;
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
    return index == GWL_STYLE && IsWindow(window)
               ? platform::SetStyle(window, static_cast<std::uint32_t>(value))
               : 0;
}

HFONT GetWindowFont(HWND window) {
    if (!IsWindow(window)) {
        return nullptr;
    }
    const std::scoped_lock lock(fontsMutex);
    const auto set = windowFonts.find(window);
    // A live window that was never given a font answers the default font of controls.
    return set != windowFonts.end() ? set->second : GetDefaultGuiFont();
}

void SetWindowFont(HWND window, HFONT font, BOOL redraw) {
    if (!IsWindow(window)) {
        return;
    }
    LOGFONT description{};
    // A null font, the default font, or a font whose description cannot be read all count as the
    // default: the map stores the default and the platform receives a null description.
    const bool ownFont =
        font != nullptr && font != GetDefaultGuiFont() && GetLogFont(font, &description) != FALSE;
    {
        const std::scoped_lock lock(fontsMutex);
        windowFonts[window] = ownFont ? font : GetDefaultGuiFont();
    }
    // The platform is called after the lock is released, so the mutex is never held across a
    // backend call.
    platform::SetFont(window, ownFont ? &description : nullptr, redraw != FALSE);
}

void ForgetWindowFont(HWND window) {
    const std::scoped_lock lock(fontsMutex);
    windowFonts.erase(window);
}

HWND GetParent(HWND window) {
    return IsWindow(window) ? platform::ParentOf(window) : nullptr;
}

BOOL GetWindowRectInParent(HWND window, RECT* rect) {
    if (rect == nullptr || !IsWindow(window)) {
        return FALSE;
    }
    *rect = platform::RectInParent(window);
    // Succeeds whenever the window is live and rect is not null.
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    platform::Invalidate(window, rect, erase != FALSE);
    return TRUE;
}
