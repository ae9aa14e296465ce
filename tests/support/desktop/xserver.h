// What the X server and the window manager say about the layer's windows, read back over the
// wire, and input sent as a person would send it (XTest). These are the tests' oracles: they do
// not ask the layer.
#pragma once

#include "framework/windowing/window.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Xlib's connection, as its header declares it.
struct _XDisplay;

namespace xserver {

// The X window that the server and the window manager know for a top-level window.
unsigned long XWindowOf(HWND window);

// Whether a window manager still runs on the display (its EWMH check window is alive).
bool WindowManagerRuns();
// Whether the window manager keeps every window wholly on the screen, whoever asks to move it
// partly off (icewm does), by the name it gives itself.
bool WindowManagerKeepsWindowsOnScreen();
// Waits until the window manager has taken the window on and it shows on the screen.
bool WaitUntilManaged(HWND window);
// Waits until the window has the keyboard focus, asking the window manager for it once.
bool WaitUntilFocused(HWND window);

// The window's _NET_WM_NAME.
std::string NetWmName(HWND window);
// Whether _NET_WM_STATE lists the atom named `state` (e.g. "_NET_WM_STATE_ABOVE").
bool HasNetWmState(HWND window, const char* state);
bool IsMaximized(HWND window);
// The ICCCM WM_STATE is IconicState.
bool IsIconic(HWND window);

// Where the window's X window lies on the root window.
RECT ScreenRect(HWND window);
// The desktop's work area (_NET_WORKAREA of the current desktop).
RECT WorkArea();

// The screen's pixels in `area`, row by row, as 0x00RRGGBB.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);

// The X window of its own that a child window of the top-level window has, found by where the
// server says it lies: the deepest window under the top-level's whose rectangle on the screen is
// `onScreen`; 0 when there is none.
unsigned long XWindowAt(HWND topLevel, const RECT& onScreen);
// What another program does to an X window, over a connection of its own, waiting until the
// server has done it: draws one colour (0x00RRGGBB) over all of it, with no expose; clears it and
// so has the server send its owner an expose; destroys it.
void FillFromOutside(unsigned long xWindow, std::uint32_t color);
void ExposeFromOutside(unsigned long xWindow);
void DestroyFromOutside(unsigned long xWindow);

// Input through XTest, as from a real keyboard and mouse.
void PressKey(unsigned long keysym);
// `keysym` pressed while `modifier` (a modifier key's keysym) is held.
void PressKeyWith(unsigned long modifier, unsigned long keysym);
void DoubleClick(POINT onScreen);
// One click of `button` (1 primary, 3 secondary) at a point on the screen.
void Click(POINT onScreen, unsigned int button);

// Waits until the window manager has carried out every request sent so far for the window: it
// takes requests in order, so one more whose effect shows (keep-above turned over) comes last.
// Keep-above is left the other way round.
bool SyncWithWindowManager(CWnd& window);

// Requests to the window manager, as a pager or a taskbar sends them.
void RequestClose(HWND window);
void RequestIconify(HWND window);
void RequestMaximize(HWND window, bool maximize);

// A resize as another program asks for it (a configure request, as xdotool sends one); the
// window manager carries it out as it carries out the user's.
void RequestResize(HWND window, SIZE size);

// Counts the shared-memory completion events the X server sends this program while it lives: a
// hand-over of pixels through shared memory brings one back.
class SharedMemoryCompletions {
public:
    SharedMemoryCompletions();
    ~SharedMemoryCompletions();
    SharedMemoryCompletions(const SharedMemoryCompletions&) = delete;
    SharedMemoryCompletions& operator=(const SharedMemoryCompletions&) = delete;

    // False where the server has no shared memory: then none can come.
    bool ServerHasSharedMemory() const { return m_eventType >= 0; }
    // Those received so far, after a round trip: the server sends an event before it answers a
    // later request, so every one due for the requests made so far is counted.
    int CountAfterRoundTrip();

private:
    int m_eventType = -1;
    int m_count = 0;
    // What the event filter is given: the event type and the count.
    std::pair<int, int*> m_filterData{-1, nullptr};
};

// What the X server reports as drawn on the screen, rectangle by rectangle, from the moment it
// is made: the damage extension's raw report on the root window, read over a connection of its
// own, so whatever any program draws anywhere is counted as the server saw it.
class ScreenDamage {
public:
    ScreenDamage();
    ~ScreenDamage();
    ScreenDamage(const ScreenDamage&) = delete;
    ScreenDamage& operator=(const ScreenDamage&) = delete;

    // False where the server has no damage extension.
    bool Available() const { return m_damage != 0; }
    // The rectangles drawn since the last call, in screen coordinates, after a round trip on the
    // toolkit's connection and on this one, so that all this program has drawn is in.
    std::vector<RECT> Take();

private:
    struct _XDisplay* m_display = nullptr;
    unsigned long m_damage = 0;
    int m_eventBase = 0;
};

} // namespace xserver
