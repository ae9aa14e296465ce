/*
 * Drives and inspects the X server behind the desktop tests. Queries read window-manager
 * properties (WM_STATE and EWMH _NET_* atoms) and geometry over the toolkit's own Xlib connection;
 * requests reach the window manager as client messages sent to the root, and input is faked with
 * XTest. The wait functions run the main loop until a server-side condition holds. A separate
 * connection plays another program that draws on, exposes or destroys a window;
 * SharedMemoryCompletions counts MIT-SHM completion events through a GDK filter, and ScreenDamage
 * collects damaged rectangles of the root on a connection of its own.
 */
#include "tests/support/desktop/xserver.h"

#include "framework/gtk/windowrecord.h"
#include "tests/support/desktop/mainloop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>

namespace xserver {
namespace {

// The toolkit's own connection: requests on it reach the server after everything the layer
// asked for, so a reply reflects all of that.
Display* XDisplay() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

Window Root() {
    return DefaultRootWindow(XDisplay());
}

Atom AtomNamed(const char* name) {
    return XInternAtom(XDisplay(), name, False);
}

// The 32-bit items of a property (longs on the client side, as Xlib hands them over).
std::vector<long> LongsOf(Window window, const char* property, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // Reads up to 1024 items; a missing property, a mismatched type or a format other than 32
    // leaves the vector empty.
    if (XGetWindowProperty(XDisplay(), window, AtomNamed(property), 0, 1024, False, type,
                           &actualType, &actualFormat, &count, &remaining, &data) == Success &&
        data != nullptr && actualFormat == 32) {
        // Xlib hands format-32 data over as an array of long whatever the width of long, hence
        // this cast.
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    // Freed in every case, since data can be set even when the format check fails.
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// ICCCM WM_STATE: set by the window manager once it manages the window.
long WmState(Window window) {
    const std::vector<long> state = LongsOf(window, "WM_STATE", AtomNamed("WM_STATE"));
    // A window without WM_STATE counts as withdrawn, that is, not managed.
    return state.empty() ? WithdrawnState : state.front();
}

void SendToWindowManager(Window window, const char* message, long a0, long a1, long a2, long a3 = 0,
                         long a4 = 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomNamed(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a0;
    event.xclient.data.l[1] = a1;
    event.xclient.data.l[2] = a2;
    event.xclient.data.l[3] = a3;
    event.xclient.data.l[4] = a4;
    // Sent to the root with both substructure masks, where window managers receive EWMH requests;
    // XFlush sends it at once without waiting for a reply.
    XSendEvent(XDisplay(), Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(XDisplay());
}

// Whether `window` is `ancestor` or lies inside it (the toolkit may give the focus to a child).
bool IsWithin(Window window, Window ancestor) {
    // None and PointerRoot are focus values rather than windows, so the walk ends on them.
    while (window != None && window != PointerRoot) {
        if (window == ancestor) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(XDisplay(), window, &root, &parent, &children, &count)) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // The climb stops when the parent is the root, so the root itself is never compared with
        // ancestor.
        window = parent == root ? None : parent;
    }
    return false;
}

// _NET_WM_NAME of an X window.
std::string NameOf(Window window) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(XDisplay(), window, AtomNamed("_NET_WM_NAME"), 0, 1024, False,
                           AtomNamed("UTF8_STRING"), &actualType, &actualFormat, &count, &remaining,
                           &data) == Success &&
        data != nullptr && actualFormat == 8) {
        name.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return name;
}

// Source indication of EWMH requests: a pager, whose requests window managers always follow.
constexpr long fromPager = 2;

} // namespace

unsigned long XWindowOf(HWND window) {
    // A handle that is not a window gives None instead of a widget lookup.
    GdkWindow* surface = IsWindow(window) ? gtk_widget_get_window(window->widget) : nullptr;
    return surface != nullptr ? gdk_x11_window_get_xid(surface) : None;
}

bool WindowManagerRuns() {
    const std::vector<long> check = LongsOf(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) {
        return false;
    }
    // The property outlives a window manager that died; its check window does not.
    GdkDisplay* display = gdk_display_get_default();
    // The trap keeps an X error about a destroyed check window from reaching the default handler;
    // a non-zero pop marks it gone.
    gdk_x11_display_error_trap_push(display);
    const std::vector<long> own =
        LongsOf(static_cast<Window>(check.front()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    const bool alive = gdk_x11_display_error_trap_pop(display) == 0 && !own.empty();
    return alive && own.front() == check.front();
}

bool WindowManagerKeepsWindowsOnScreen() {
    const std::vector<long> check = LongsOf(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // The window manager is told apart by the _NET_WM_NAME on its check window.
    return !check.empty() && NameOf(static_cast<Window>(check.front())).starts_with("IceWM");
}

bool WaitUntilManaged(HWND window) {
    const Window xWindow = XWindowOf(window);
    // Each check runs again on every loop pass: an X window exists, the manager has set
    // NormalState, and the server reports the window viewable.
    return mainloop::RunUntil([&] {
        XWindowAttributes attributes{};
        return xWindow != None && WmState(xWindow) == NormalState &&
               XGetWindowAttributes(XDisplay(), xWindow, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    });
}

bool WaitUntilFocused(HWND window) {
    const Window xWindow = XWindowOf(window);
    // Requests activation once, then waits until the input focus is the window or one of its
    // descendants.
    SendToWindowManager(xWindow, "_NET_ACTIVE_WINDOW", fromPager, CurrentTime, 0);
    return mainloop::RunUntil([&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(XDisplay(), &focus, &revert);
        return IsWithin(focus, xWindow);
    });
}

std::string NetWmName(HWND window) {
    return NameOf(XWindowOf(window));
}

bool HasNetWmState(HWND window, const char* state) {
    const std::vector<long> states = LongsOf(XWindowOf(window), "_NET_WM_STATE", XA_ATOM);
    // Atoms come back as longs, so the wanted atom is cast before counting.
    return std::ranges::count(states, static_cast<long>(AtomNamed(state))) > 0;
}

bool IsMaximized(HWND window) {
    return HasNetWmState(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           HasNetWmState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool IsIconic(HWND window) {
    return WmState(XWindowOf(window)) == IconicState;
}

RECT ScreenRect(HWND window) {
    const Window xWindow = XWindowOf(window);
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = None;
    // Origin is the window's 0,0 translated into root coordinates; a failed query or translation
    // gives an all-zero RECT.
    if (XGetWindowAttributes(XDisplay(), xWindow, &attributes) == 0 ||
        !XTranslateCoordinates(XDisplay(), xWindow, Root(), 0, 0, &x, &y, &child)) {
        return RECT{};
    }
    return RECT{x, y, x + attributes.width, y + attributes.height};
}

RECT WorkArea() {
    const std::vector<long> desktop = LongsOf(Root(), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const std::vector<long> areas = LongsOf(Root(), "_NET_WORKAREA", XA_CARDINAL);
    // _NET_WORKAREA holds four numbers per desktop (x, y, width, height), so desktop 1 starts at
    // item 4; without a current-desktop property desktop 0 is used.
    const std::size_t first = 4 * static_cast<std::size_t>(desktop.empty() ? 0 : desktop.front());
    // Too few items for that desktop gives an all-zero RECT.
    if (areas.size() < first + 4) {
        return RECT{};
    }
    const long* area = &areas[first];
    return RECT{static_cast<LONG>(area[0]), static_cast<LONG>(area[1]),
                static_cast<LONG>(area[0] + area[2]), static_cast<LONG>(area[1] + area[3])};
}

std::vector<std::uint32_t> ScreenPixels(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint32_t> pixels;
    XImage* image =
        XGetImage(XDisplay(), Root(), area.left, area.top, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the low 24 bits of each pixel value are kept, so bits above them never affect a
            // comparison.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

void PressKey(unsigned long keysym) {
    const KeyCode key = XKeysymToKeycode(XDisplay(), keysym);
    // A press followed by a release, each stamped by the server since the time is CurrentTime.
    XTestFakeKeyEvent(XDisplay(), key, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), key, False, CurrentTime);
    XFlush(XDisplay());
}

void PressKeyWith(unsigned long modifier, unsigned long keysym) {
    const KeyCode held = XKeysymToKeycode(XDisplay(), modifier);
    // The modifier goes down before the key and comes up after its release.
    XTestFakeKeyEvent(XDisplay(), held, True, CurrentTime);
    PressKey(keysym);
    XTestFakeKeyEvent(XDisplay(), held, False, CurrentTime);
    XFlush(XDisplay());
}

void Click(POINT onScreen, unsigned int button) {
    // Screen -1 moves the pointer on the current screen.
    XTestFakeMotionEvent(XDisplay(), -1, onScreen.x, onScreen.y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), button, False, CurrentTime);
    XFlush(XDisplay());
}

void DoubleClick(POINT onScreen) {
    constexpr unsigned int leftButton = 1;
    XTestFakeMotionEvent(XDisplay(), -1, onScreen.x, onScreen.y, CurrentTime);
    // Two press and release pairs sent back to back, with nothing between them.
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(XDisplay(), leftButton, True, CurrentTime);
        XTestFakeButtonEvent(XDisplay(), leftButton, False, CurrentTime);
    }
    XFlush(XDisplay());
}

bool SyncWithWindowManager(CWnd& window) {
    const char* const above = "_NET_WM_STATE_ABOVE";
    // Toggles the above state and waits for the property to flip; once the window manager has
    // answered this request it has handled those sent earlier. The window is left with the
    // opposite above state.
    const bool wasAbove = HasNetWmState(window.m_hWnd, above);
    window.SetWindowPos(wasAbove ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE);
    return mainloop::RunUntil([&] { return HasNetWmState(window.m_hWnd, above) != wasAbove; });
}

void RequestClose(HWND window) {
    // _NET_CLOSE_WINDOW takes the timestamp first and the source second, the reverse of
    // _NET_ACTIVE_WINDOW above.
    SendToWindowManager(XWindowOf(window), "_NET_CLOSE_WINDOW", CurrentTime, fromPager, 0);
}

void RequestMaximize(HWND window, bool maximize) {
    constexpr long remove = 0;
    constexpr long add = 1;
    // Action 0 removes and 1 adds; both maximised atoms travel in one message, with the source as
    // the fourth item.
    SendToWindowManager(XWindowOf(window), "_NET_WM_STATE", maximize ? add : remove,
                        static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT")),
                        static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ")), fromPager);
}

void RequestResize(HWND window, SIZE size) {
    // Resizes the X window directly on the toolkit connection, bypassing the layer; XFlush sends
    // the request at once.
    XResizeWindow(XDisplay(), XWindowOf(window), static_cast<unsigned>(size.cx),
                  static_cast<unsigned>(size.cy));
    XFlush(XDisplay());
}

void RequestIconify(HWND window) {
    // XIconifyWindow asks the window manager to iconify; IsIconic then sees the change through
    // WM_STATE.
    XIconifyWindow(XDisplay(), XWindowOf(window), DefaultScreen(XDisplay()));
    XFlush(XDisplay());
}

namespace {

// The deepest window under `window` (itself excluded) that lies exactly at `onScreen`.
Window DeepestAt(Window window, const RECT& onScreen) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(XDisplay(), window, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    // Depth first: a match among a child's descendants is taken before the child itself, and the
    // scan stops at the first match.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = DeepestAt(children[i], onScreen);
        XWindowAttributes attributes{};
        int x = 0;
        int y = 0;
        Window unused = 0;
        if (found == 0 && XGetWindowAttributes(XDisplay(), children[i], &attributes) != 0 &&
            XTranslateCoordinates(XDisplay(), children[i], root, 0, 0, &x, &y, &unused) != 0 &&
            x == onScreen.left && y == onScreen.top && x + attributes.width == onScreen.right &&
            y + attributes.height == onScreen.bottom) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// A connection of another program's, for what it does to a window of ours.
class OutsideConnection {
public:
    OutsideConnection()
        : m_display(XOpenDisplay(gdk_display_get_name(gdk_display_get_default()))) {}
    ~OutsideConnection() {
        if (m_display != nullptr) {
            // XSync waits until the server has handled every request of this connection before it
            // closes.
            XSync(m_display, False);
            XCloseDisplay(m_display);
        }
    }
    OutsideConnection(const OutsideConnection&) = delete;
    OutsideConnection& operator=(const OutsideConnection&) = delete;

    Display* get() const { return m_display; }

private:
    Display* m_display;
};

GdkFilterReturn CountCompletion(GdkXEvent* event, GdkEvent*, gpointer data) {
    // data holds the event type to count and a pointer to the counter.
    auto* completions = static_cast<std::pair<int, int*>*>(data);
    if (static_cast<XEvent*>(event)->type == completions->first) {
        ++*completions->second;
    }
    // Returns GDK_FILTER_CONTINUE so GDK still handles the event as usual.
    return GDK_FILTER_CONTINUE;
}

} // namespace

unsigned long XWindowAt(HWND topLevel, const RECT& onScreen) {
    return DeepestAt(XWindowOf(topLevel), onScreen);
}

void FillFromOutside(unsigned long xWindow, std::uint32_t color) {
    OutsideConnection outside;
    // Draws through the outside connection with the server's default GC values apart from the
    // foreground; the whole window is filled.
    GC context = XCreateGC(outside.get(), xWindow, 0, nullptr);
    XSetForeground(outside.get(), context, color);
    XWindowAttributes attributes{};
    XGetWindowAttributes(outside.get(), xWindow, &attributes);
    XFillRectangle(outside.get(), xWindow, context, 0, 0,
                   static_cast<unsigned int>(attributes.width),
                   static_cast<unsigned int>(attributes.height));
    XFreeGC(outside.get(), context);
}

void ExposeFromOutside(unsigned long xWindow) {
    OutsideConnection outside;
    // Width and height 0 reach to the window's edges; True makes the server send Expose events for
    // the area.
    XClearArea(outside.get(), xWindow, 0, 0, 0, 0, True);
}

void DestroyFromOutside(unsigned long xWindow) {
    OutsideConnection outside;
    XDestroyWindow(outside.get(), xWindow);
}

SharedMemoryCompletions::SharedMemoryCompletions() {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    int major = 0;
    int minor = 0;
    Bool sharedPixmaps = False;
    if (XShmQueryVersion(display, &major, &minor, &sharedPixmaps)) {
        // The completion event type is the extension's event base plus ShmCompletion.
        m_eventType = XShmGetEventBase(display) + ShmCompletion;
        m_filterData = {m_eventType, &m_count};
        // A null window installs the filter for all events, and m_filterData must stay at this
        // address while the filter is installed.
        gdk_window_add_filter(nullptr, CountCompletion, &m_filterData);
    }
}

SharedMemoryCompletions::~SharedMemoryCompletions() {
    if (ServerHasSharedMemory()) {
        gdk_window_remove_filter(nullptr, CountCompletion, &m_filterData);
    }
}

int SharedMemoryCompletions::CountAfterRoundTrip() {
    // XSync makes the server answer every earlier request on the toolkit connection; RunPending
    // then lets GDK dispatch the completion events that arrived, which runs the filter.
    XSync(gdk_x11_display_get_xdisplay(gdk_display_get_default()), False);
    mainloop::RunPending();
    return m_count;
}

ScreenDamage::ScreenDamage() : m_display(XOpenDisplay(nullptr)) {
    int errorBase = 0;
    if (m_display == nullptr || !XDamageQueryExtension(m_display, &m_eventBase, &errorBase)) {
        return;
    }
    // Raw rectangles report each drawing as its own event instead of accumulating them into one
    // region.
    m_damage = XDamageCreate(m_display, DefaultRootWindow(m_display), XDamageReportRawRectangles);
    // The report starts with the whole screen, as if all of it had just been drawn: no news.
    Take();
}

ScreenDamage::~ScreenDamage() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

std::vector<RECT> ScreenDamage::Take() {
    std::vector<RECT> drawn;
    if (!Available()) {
        return drawn;
    }
    // The toolkit connection is synced first so its drawing is done, then this one so the damage
    // events from that drawing are queued before reading.
    XSync(XDisplay(), False);
    XSync(m_display, False);
    // XPending does not block, so only events already queued are read.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_eventBase + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            drawn.push_back(RECT{notify.area.x, notify.area.y, notify.area.x + notify.area.width,
                                 notify.area.y + notify.area.height});
        }
    }
    return drawn;
}

} // namespace xserver
