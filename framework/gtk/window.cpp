#include "framework/windowing/window.h"

#include "framework/gtk/directpaint.h"
#include "framework/gtk/icons.h"
#include "framework/gtk/placementtracking.h"
#include "framework/gtk/toolkittext.h"
#include "framework/gtk/windowevents.h"
#include "framework/resources/resources.h"
#include "framework/windowing/placement.h"

#include <algorithm>

namespace {

struct TimerTarget {
    std::uint64_t serial;
    UINT_PTR id;
};

gboolean OnTimerElapsed(gpointer data) {
    const auto* target = static_cast<const TimerTarget*>(data);
    if (HWND window = windowregistry::FindBySerial(target->serial)) {
        WindowEvents::Timer(window, target->id);
    }
    return G_SOURCE_CONTINUE;
}

bool IsTopLevel(HWND window) {
    return window->parent == nullptr;
}

} // namespace

BOOL IsWindow(HWND window) {
    return windowregistry::IsLive(window) ? TRUE : FALSE;
}

CWnd::~CWnd() {
    if (IsWindow(m_hWnd) && m_hWnd->owner == this) {
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    return IsWindow(window) ? window->owner : nullptr;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!IsWindow(window) || window->owner != nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    window->owner = this;
    m_hWnd = window;
    m_windowSerial = window->serial;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!IsWindow(m_hWnd)) {
        return FALSE;
    }
    WindowEvents::DestroyTree(m_hWnd);
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR text) {
    if (!IsWindow(m_hWnd)) {
        return;
    }
    m_hWnd->text = toolkittext::Readable(text);
    if (IsTopLevel(m_hWnd)) {
        gtk_window_set_title(GTK_WINDOW(m_hWnd->widget), m_hWnd->text);
        if (GtkWidget* titlebar = gtk_window_get_titlebar(GTK_WINDOW(m_hWnd->widget));
            GTK_IS_HEADER_BAR(titlebar)) {
            gtk_header_bar_set_title(GTK_HEADER_BAR(titlebar), m_hWnd->text);
        }
    } else {
        gtk_widget_queue_draw(m_hWnd->widget);
    }
}

CString CWnd::GetWindowText() const {
    return IsWindow(m_hWnd) ? m_hWnd->text : CString();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    if (!IsWindow(m_hWnd)) {
        return nullptr;
    }
    HICON& slot = bigIcon ? m_hWnd->bigIcon : m_hWnd->smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (IsTopLevel(m_hWnd)) {
        GList* list = nullptr;
        for (HICON each : {m_hWnd->smallIcon, m_hWnd->bigIcon}) {
            if (GdkPixbuf* picture = icons::PixbufOf(each)) {
                list = g_list_append(list, picture);
            }
        }
        gtk_window_set_icon_list(GTK_WINDOW(m_hWnd->widget), list);
        g_list_free(list);
    }
    return previous;
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    if (!IsWindow(m_hWnd)) {
        return FALSE;
    }
    const SIZE size{width, height};
    if (IsTopLevel(m_hWnd)) {
        if ((flags & SWP_NOZORDER) == 0 &&
            (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
            gtk_window_set_keep_above(GTK_WINDOW(m_hWnd->widget), insertAfter == HWND_TOPMOST);
        }
        if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            const RECT outer = placementtracking::OuterRect(m_hWnd);
            const bool move = (flags & SWP_NOMOVE) == 0;
            placementtracking::MoveOuter(m_hWnd, move ? x : outer.left, move ? y : outer.top,
                                         (flags & SWP_NOSIZE) == 0 ? &size : nullptr);
        }
        return TRUE;
    }
    if ((flags & SWP_NOMOVE) == 0) {
        gtk_fixed_move(GTK_FIXED(m_hWnd->parent->content), m_hWnd->widget, x, y);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        gtk_widget_set_size_request(m_hWnd->widget, std::max(0, width), std::max(0, height));
    }
    return TRUE;
}

BOOL CWnd::ShowWindow(UINT showCommand) {
    if (!IsWindow(m_hWnd)) {
        return FALSE;
    }
    const BOOL wasVisible = IsWindowVisible();
    if (IsTopLevel(m_hWnd)) {
        placementtracking::ApplyShowCommand(m_hWnd, showCommand, false);
        if (showCommand != SW_HIDE) {
            gtk_widget_show(m_hWnd->widget);
        }
    } else {
        gtk_widget_set_visible(m_hWnd->widget, showCommand != SW_HIDE);
    }
    return wasVisible;
}

void CWnd::SetFocus() {
    if (!IsWindow(m_hWnd)) {
        return;
    }
    // The toolkit focuses only widgets that say they can take it; on the original platform any
    // window can.
    gtk_widget_set_can_focus(m_hWnd->widget, TRUE);
    gtk_widget_grab_focus(m_hWnd->widget);
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (rect == nullptr || !IsWindow(m_hWnd)) {
        return;
    }
    if (IsTopLevel(m_hWnd)) {
        *rect = placementtracking::OuterRect(m_hWnd);
        return;
    }
    RECT client{};
    GetClientRect(&client);
    int x = 0;
    int y = 0;
    GtkWidget* toplevel = m_hWnd->parent->widget;
    if (gtk_widget_translate_coordinates(m_hWnd->widget, toplevel, 0, 0, &x, &y)) {
        const RECT outer = placementtracking::OuterRect(m_hWnd->parent);
        GdkWindow* surface = gtk_widget_get_window(toplevel);
        int originX = outer.left;
        int originY = outer.top;
        if (surface != nullptr && gtk_widget_get_mapped(toplevel)) {
            gdk_window_get_origin(surface, &originX, &originY);
        }
        x += originX;
        y += originY;
    }
    *rect = RECT{x, y, x + client.right, y + client.bottom};
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr || !IsWindow(m_hWnd)) {
        return;
    }
    GtkWidget* area = IsTopLevel(m_hWnd) ? m_hWnd->content : m_hWnd->widget;
    int width = gtk_widget_get_allocated_width(area);
    int height = gtk_widget_get_allocated_height(area);
    if (!gtk_widget_get_realized(area)) {
        gtk_widget_get_size_request(area, &width, &height);
    }
    *rect = RECT{0, 0, std::max(0, width), std::max(0, height)};
}

BOOL CWnd::IsIconic() const {
    return IsWindow(m_hWnd) && IsTopLevel(m_hWnd) &&
                   (placementtracking::StateOf(m_hWnd) & GDK_WINDOW_STATE_ICONIFIED) != 0
               ? TRUE
               : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    return IsWindow(m_hWnd) && gtk_widget_get_visible(m_hWnd->widget) ? TRUE : FALSE;
}

int CWnd::GetDlgCtrlID() const {
    return IsWindow(m_hWnd) ? m_hWnd->id : 0;
}

HWND CWnd::GetDlgItem(int id) const {
    if (!IsWindow(m_hWnd)) {
        return nullptr;
    }
    for (HWND child : m_hWnd->children) {
        if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) {
    if (!IsWindow(m_hWnd)) {
        return 0;
    }
    KillTimer(id);
    // As on other desktops, intervals below 10 ms are raised to 10 ms.
    const guint source =
        g_timeout_add_full(G_PRIORITY_DEFAULT, std::max(elapse, 10U), OnTimerElapsed,
                           new TimerTarget{m_hWnd->serial, id},
                           [](gpointer data) { delete static_cast<TimerTarget*>(data); });
    m_hWnd->timers[id] = source;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    if (!IsWindow(m_hWnd)) {
        return FALSE;
    }
    const auto timer = m_hWnd->timers.find(id);
    if (timer == m_hWnd->timers.end()) {
        return FALSE;
    }
    g_source_remove(timer->second);
    m_hWnd->timers.erase(timer);
    return TRUE;
}

void CWnd::Invalidate(BOOL) {
    // Runs on any thread: only the serial is read here; the GUI thread looks the window up.
    const std::uint64_t serial = m_windowSerial.load();
    if (serial != 0) {
        windowregistry::RunOnWindow(serial, [](HWND window) {
            if (!directpaint::PaintNow(window, nullptr)) {
                gtk_widget_queue_draw(window->widget);
            }
        });
    }
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    if (rect == nullptr) {
        Invalidate(erase);
        return;
    }
    const std::uint64_t serial = m_windowSerial.load();
    if (serial != 0) {
        windowregistry::RunOnWindow(serial, [area = *rect](HWND window) {
            if (!directpaint::PaintNow(window, &area)) {
                gtk_widget_queue_draw_area(window->widget, area.left, area.top,
                                           std::max(0, area.right - area.left),
                                           std::max(0, area.bottom - area.top));
            }
        });
    }
}

void CWnd::OnPaint() {
    if (IsWindow(m_hWnd)) {
        PaintWindowDefault(m_hWnd);
    }
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
    if (!IsWindow(m_hWnd) || !IsTopLevel(m_hWnd)) {
        return;
    }
    switch (id & 0xFFF0) {
    case SC_CLOSE:
        OnClose();
        break;
    case SC_MINIMIZE:
        ShowWindow(SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(SW_RESTORE);
        break;
    default:
        break;
    }
}

void CWnd::OnNcLButtonDblClk(UINT hitTest, POINT) {
    if (hitTest != HTCAPTION || !IsWindow(m_hWnd) || (m_hWnd->style & WS_MAXIMIZEBOX) == 0) {
        return;
    }
    const bool maximized = (placementtracking::StateOf(m_hWnd) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    OnSysCommand(maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
}

void CWnd::OnClose() {
    DestroyWindow();
}
