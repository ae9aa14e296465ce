// The GTK backend's record of one window (what an HWND points to) and the registry of live
// windows. GUI thread only, but for RunOnWindow and a window's serial, which never changes.
#pragma once

#include "framework/windowing/window.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct HWND__ {
    // Never reused, so a late request for a window that is gone finds nothing.
    std::uint64_t serial = 0;
    // A top-level window: its GtkWindow. A child: its drawing area.
    GtkWidget* widget = nullptr;
    // A top-level window: the fixed container that holds the children; its size is the
    // client area.
    GtkWidget* content = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;
    int id = 0;
    DWORD style = 0;
    CString text;
    std::map<UINT_PTR, guint> timers;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    // Set while the window paints, for CPaintDC.
    cairo_t* paintContext = nullptr;
    // How a child control paints (framework/gtk/directpaint.h): whether the paint under way and
    // the last one covered it whole, whether it has an X window of its own and paints into it
    // unbuffered.
    bool paintCoveredWhole = false;
    bool lastPaintCoveredWhole = false;
    bool hasNativeWindow = false;
    bool paintsDirect = false;
    // The nested main loop of a modal run, while it runs, and whether the run was ended.
    GMainLoop* modalLoop = nullptr;
    bool modalEnded = false;
    // Another program destroyed the X window: the server can no longer say where it was.
    bool destroyedOutside = false;

    // A top-level window's rectangle in its normal state, from the window manager's news.
    RECT normalRect{};
    // The last outer rectangle the window manager reported while the window was normal, not yet
    // confirmed into normalRect: what to keep when the window is minimised before that news
    // has settled.
    RECT reportedNormalRect{};
    bool normalRectReported = false;
    // A look at the window manager's news is queued.
    bool samplePending = false;
    // A window without a sizing border keeps `keptSize` (outer) in its normal state: a size the
    // window manager gives it otherwise is put back. `undoneSize` is the size last put back and
    // `undoneTimes` how often in a row the window manager gave that same size again.
    bool keepsItsSize = false;
    SIZE keptSize{};
    SIZE undoneSize{};
    int undoneTimes = 0;
    // Maximise once the window manager shows the window: maximised before its first showing,
    // some window managers never learn its normal rectangle.
    bool maximizeWhenShown = false;
};

namespace windowregistry {

// A new record for `widget`, registered as live.
HWND Create(GtkWidget* widget);
// Forgets the record and frees it; its serial is never found again.
void Forget(HWND window);
bool IsLive(HWND window);
HWND FindBySerial(std::uint64_t serial);
// The window whose widget is `widget`, or nullptr.
HWND FindByWidget(GtkWidget* widget);
// A window's serial as the user data of a signal or a main-loop source, and the live window
// such data names, or nullptr once that window is gone.
gpointer SerialData(std::uint64_t serial);
HWND FindBySerialData(gpointer data);

// From any thread: runs `action` on the GUI thread with the window of `serial`, if that window
// still lives by then; otherwise drops it. Invalidations and posted messages go this way.
void RunOnWindow(std::uint64_t serial, std::function<void(HWND)> action);

} // namespace windowregistry
