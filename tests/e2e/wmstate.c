/* Asks the window manager to change a top-level window's state, the way a pager or a taskbar
 * does, so that the tests go through the window manager as a user would:
 *   wmstate WINDOW maximize|unmaximize|minimize|activate|close|destroy
 *   wmstate WINDOW drag-corner DX DY
 * It only sends the request; the caller waits for its effect. "drag-corner" is the user dragging
 * the window's bottom right corner by (DX, DY) with the left button, the window manager resizing
 * it as a client-side frame asks it to. "destroy" asks no one: it destroys the X window itself
 * (XDestroyWindow), as a crashing or hostile client may.
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Requests from a pager are taken at their word; those from applications may be refused by
 * focus-stealing prevention. */
enum { sourcePager = 2 };
enum { netWmStateRemove = 0, netWmStateAdd = 1 };

static void send_to_window_manager(Display* display, Window window, const char* type,
                                   const long data[5]) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    memcpy(event.xclient.data.l, data, sizeof event.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

static void set_maximized(Display* display, Window window, long action) {
    const long data[5] = {action, (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                          (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False),
                          sourcePager, 0};
    send_to_window_manager(display, window, "_NET_WM_STATE", data);
}

/* A hand moves the pointer a step at a time; the window manager follows each. */
static void pause_as_a_hand_does(void) {
    const struct timespec step = {0, 50 * 1000 * 1000};
    nanosleep(&step, NULL);
}

static void drag_corner(Display* display, Window window, int dx, int dy) {
    enum { sizeBottomRight = 4, leftButton = 1, steps = 10 };
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = None;
    XGetWindowAttributes(display, window, &attributes);
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    /* Just outside the corner: a press on the window itself would give its own program the
     * pointer, which a client-side frame hands back before asking; this one cannot. */
    const int cornerX = x + attributes.width;
    const int cornerY = y + attributes.height;
    XTestFakeMotionEvent(display, -1, cornerX, cornerY, CurrentTime);
    XTestFakeButtonEvent(display, leftButton, True, CurrentTime);
    XSync(display, False);
    const long data[5] = {cornerX, cornerY, sizeBottomRight, leftButton, sourcePager};
    send_to_window_manager(display, window, "_NET_WM_MOVERESIZE", data);
    XSync(display, False);
    for (int step = 1; step <= steps; ++step) {
        pause_as_a_hand_does();
        XTestFakeMotionEvent(display, -1, cornerX + dx * step / steps, cornerY + dy * step / steps,
                             CurrentTime);
        XSync(display, False);
    }
    pause_as_a_hand_does();
    XTestFakeButtonEvent(display, leftButton, False, CurrentTime);
}

static int usage(const char* program) {
    fprintf(stderr,
            "usage: %s WINDOW maximize|unmaximize|minimize|activate|close|destroy\n"
            "       %s WINDOW drag-corner DX DY\n",
            program, program);
    return 2;
}

int main(int argc, char** argv) {
    const int dragging = argc == 5 && strcmp(argv[2], "drag-corner") == 0;
    if (argc != 3 && !dragging) {
        return usage(argv[0]);
    }
    char* end = NULL;
    errno = 0;
    const unsigned long id = strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || id == 0) {
        fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 2;
    }
    const Window window = (Window)id;
    const char* action = argv[2];

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int result = 0;
    if (strcmp(action, "maximize") == 0) {
        set_maximized(display, window, netWmStateAdd);
    } else if (strcmp(action, "unmaximize") == 0) {
        set_maximized(display, window, netWmStateRemove);
    } else if (strcmp(action, "minimize") == 0) {
        /* The ICCCM request (WM_CHANGE_STATE to IconicState); EWMH has no other. */
        XIconifyWindow(display, window, DefaultScreen(display));
    } else if (strcmp(action, "activate") == 0) {
        const long data[5] = {sourcePager, CurrentTime, 0, 0, 0};
        send_to_window_manager(display, window, "_NET_ACTIVE_WINDOW", data);
    } else if (dragging) {
        drag_corner(display, window, atoi(argv[3]), atoi(argv[4]));
    } else if (strcmp(action, "close") == 0) {
        const long data[5] = {CurrentTime, sourcePager, 0, 0, 0};
        send_to_window_manager(display, window, "_NET_CLOSE_WINDOW", data);
    } else if (strcmp(action, "destroy") == 0) {
        XDestroyWindow(display, window);
    } else {
        result = usage(argv[0]);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return result;
}
