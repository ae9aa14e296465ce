// The controls of the layer beyond dialog templates' statics: tooltips and the level bar; and
// window attributes.
#include "framework/resources/resources.h"
#include "framework/windowing/levelbarwindow.h"
#include "framework/windowing/tooltip.h"
#include "framework/windowing/windowattributes.h"

#include "framework/win32/fontdescription.h"
#include "framework/win32/native.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, const RECT*, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || !IsWindow(window->m_hWnd)) {
        return FALSE;
    }
    m_hToolWnd = window->m_hWnd;
    m_nToolId = id;
    return native::SetToolText(m_hToolWnd, text != nullptr ? text : "") ? TRUE : FALSE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id) {
    if (m_pParent == nullptr || window == nullptr || window->m_hWnd != m_hToolWnd ||
        id != m_nToolId || !IsWindow(m_hToolWnd)) {
        return;
    }
    native::SetToolText(m_hToolWnd, text != nullptr ? text : "");
}

HWND CreateLevelBarWindow(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    HWND parentWindow = parent != nullptr ? parent->m_hWnd : nullptr;
    if (!IsWindow(parentWindow) || native::GetParent(parentWindow) != nullptr) {
        return nullptr;
    }
    return native::CreateProgressBar(parentWindow, {rect.left, rect.top, rect.right, rect.bottom},
                                     id, (style & WS_VISIBLE) != 0, name != nullptr ? name : "");
}

BOOL SetLevelBarValue(HWND window, double level) {
    if (!IsWindow(window) || !native::IsProgressBar(window)) {
        return FALSE;
    }
    const double clamped = std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0);
    native::SetProgress(window, static_cast<int>(std::lround(clamped * native::levelBarRange)));
    return TRUE;
}

double GetLevelBarValue(HWND window) {
    if (!IsWindow(window) || !native::IsProgressBar(window)) {
        return -1.0;
    }
    return static_cast<double>(native::GetProgress(window)) / native::levelBarRange;
}

LONG_PTR GetWindowLong(HWND window, int index) {
    return index == GWL_STYLE && IsWindow(window) ? native::GetStyle(window) : 0;
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
    return index == GWL_STYLE && IsWindow(window)
               ? native::SetStyle(window, static_cast<long>(value))
               : 0;
}

namespace {

// The font objects set on windows, which the platform knows only as the fonts made from them.
std::mutex fontsMutex;
std::map<HWND, HFONT> windowFonts;

} // namespace

HFONT GetWindowFont(HWND window) {
    const std::scoped_lock lock(fontsMutex);
    const auto set = windowFonts.find(window);
    return set != windowFonts.end() && IsWindow(window) ? set->second : GetDefaultGuiFont();
}

void SetWindowFont(HWND window, HFONT font, BOOL redraw) {
    if (!IsWindow(window)) {
        return;
    }
    {
        const std::scoped_lock lock(fontsMutex);
        windowFonts[window] = font != nullptr ? font : GetDefaultGuiFont();
    }
    LOGFONT description{};
    native::SetWindowFont(window, NativeFontDescription(font, description), redraw != FALSE);
}

HWND GetParent(HWND window) {
    return IsWindow(window) ? native::GetParent(window) : nullptr;
}

BOOL GetWindowRectInParent(HWND window, RECT* rect) {
    if (rect == nullptr || !IsWindow(window)) {
        return FALSE;
    }
    const native::Rect area = native::GetWindowRectInParent(window);
    *rect = RECT{area.left, area.top, area.right, area.bottom};
    return TRUE;
}
