// CWnd: a window of the desktop layer and the object that handles its events.
//
// Windows are made by the layer (a dialog and the controls of its template); a CWnd object is
// attached to one and receives its events through the virtual On... handlers, always on the GUI
// thread. Only Invalidate, PostMessage and a CMessageTarget may be used from another thread.
#pragma once

#include "framework/base/cstring.h"
#include "framework/base/object.h"
#include "framework/base/wintypes.h"

#include <atomic>
#include <cstdint>

// A window of the layer; opaque outside it.
struct HWND__;
using HWND = HWND__*;
// An icon of the application's resources; shared, never destroyed.
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
// A brush of the layer (GetStockObject).
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

// Show states and show commands.
inline constexpr UINT SW_HIDE = 0;
inline constexpr UINT SW_SHOWNORMAL = 1;
inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;
inline constexpr UINT SW_SHOWNOACTIVATE = 4;
inline constexpr UINT SW_SHOW = 5;
inline constexpr UINT SW_MINIMIZE = 6;
inline constexpr UINT SW_SHOWMINNOACTIVE = 7;
inline constexpr UINT SW_SHOWNA = 8;
inline constexpr UINT SW_RESTORE = 9;

// SetWindowPos flags and insert-after values.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// System commands.
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// Non-client hit-test codes.
inline constexpr UINT HTCAPTION = 2;

// The first message number free for the application's own posted messages.
inline constexpr UINT WM_APP = 0x8000;

// Dialog results and icon sizes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr BOOL ICON_SMALL = 0;
inline constexpr BOOL ICON_BIG = 1;

// Whether `window` is a live window of the layer.
BOOL IsWindow(HWND window);

class CDataExchange;
class CDC;

// Where a window's posted messages go: a small value that any thread may keep and post through,
// also after the window and its object are gone; what is posted then is dropped.
class CMessageTarget {
public:
    CMessageTarget() = default;

    // Queues the message for the window's OnPostedMessage on the GUI thread. FALSE when the
    // target names no window or its window is gone; a window that goes before the message comes
    // never sees it.
    BOOL Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    friend class CWnd;
    explicit CMessageTarget(std::uint64_t windowSerial) : m_windowSerial(windowSerial) {}

    std::uint64_t m_windowSerial = 0;
};

class CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it is still attached.
    virtual ~CWnd();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object attached to `window`, or nullptr.
    static CWnd* FromHandle(HWND window);

    // Attaches this object to an existing window of the layer, which then sends its events here.
    BOOL SubclassWindow(HWND window);
    // Destroys the window and its children: each gets OnDestroy, the parent first.
    BOOL DestroyWindow();

    void SetWindowText(LPCTSTR text);
    CString GetWindowText() const;
    // Returns the icon set before.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // Moves, sizes and orders the window; HWND_TOPMOST keeps it above all other windows.
    // Coordinates are on the screen for a top-level window, in the parent's client area for a
    // child.
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL ShowWindow(UINT showCommand);
    // Gives the window the keyboard focus within its top-level window, which keeps it whenever
    // that window is active; any window can hold it, a static control too.
    void SetFocus();
    // The window's outer rectangle on the screen.
    void GetWindowRect(RECT* rect) const;
    // The client area: (0, 0) to its width and height.
    void GetClientRect(RECT* rect) const;
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    int GetDlgCtrlID() const;
    // The child window with the id, or nullptr.
    HWND GetDlgItem(int id) const;

    // Starts (or restarts) timer `id`, delivered to OnTimer on the GUI thread every `elapse` ms.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    BOOL KillTimer(UINT_PTR id);

    // Asks for a repaint. Safe from any thread; a request that arrives after the window is gone
    // does nothing.
    void Invalidate(BOOL erase = TRUE);
    // Asks for a repaint of `rect` (client coordinates; nullptr: the whole client area), from
    // any thread as Invalidate.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);

    // Queues a message for OnPostedMessage on the GUI thread. Safe from any thread while this
    // object lives; a thread that may outlive it keeps GetMessageTarget() instead.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CMessageTarget GetMessageTarget() const { return CMessageTarget(m_windowSerial.load()); }

    // The name that screen readers and other assistive technologies say for the window.
    void SetAccessibleName(LPCTSTR name);
    // Shows a tooltip over the window whose text OnNeedToolTipText gives each time it opens.
    void EnableToolTips(BOOL enable = TRUE);

    // Moves data between the window and its members through DoDataExchange.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    HWND m_hWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange*) {}

    // The default of each handler is the window's own default processing.
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR id);
    virtual void OnDestroy();
    // Close, minimise, maximise and restore.
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    // A double click on the title bar toggles maximisation.
    virtual void OnNcLButtonDblClk(UINT hitTest, POINT point);
    virtual HCURSOR OnQueryDragIcon();
    // The close command; destroys the window.
    virtual void OnClose();
    // A message posted to the window; the default ignores it.
    virtual void OnPostedMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The text of the tooltip about to open; FALSE (the default) shows none.
    virtual BOOL OnNeedToolTipText(CString& text);
    // The user asked for a context menu over `window` (this one or a child): at `point` on the
    // screen, or (-1, -1) from the keyboard, where the menu goes by the window. The default
    // hands it to the parent's object, as the platform does; a top-level window shows none.
    virtual void OnContextMenu(CWnd* window, POINT point);

    // Runs once the object is attached to its window, before any event reaches it.
    virtual void PreSubclassWindow() {}
    // A control's own notification (STN_CLICKED...), handed back to the control itself before
    // its parent; TRUE when handled.
    virtual BOOL OnReflectedCommand(UINT notifyCode);
    // Before a control draws its text: sets the colours, background mode and font in `dc`, and
    // returns the background brush; nullptr leaves the layer's defaults.
    virtual HBRUSH CtlColor(CDC* dc, UINT controlType);
    // The pointer entered `window` (this one or a child): TRUE when a cursor was set with
    // SetCursor, FALSE for the window's default cursor.
    virtual BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

private:
    friend class WindowEvents;

    // The window's serial number, readable from any thread for Invalidate and posts; 0 when
    // detached.
    std::atomic<std::uint64_t> m_windowSerial{0};
};

// The state of one data exchange between a dialog and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Attaches `control` to the dialog's child `id` the first time the data is exchanged.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
