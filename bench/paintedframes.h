// How many frames a program really put on the screen over a stretch of time, as the X server saw
// them: a damage report (the DAMAGE extension) on its window and on every window inside it counts
// each drawing, and drawings less than `frameGap` apart make one frame (a frame may be drawn in
// several pieces; the animations measured here are 80 ms a frame and more). The server does a
// little more work while it reports, so this runs apart from the stretches whose processor time
// is measured.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <vector>

class PaintedFrames {
public:
    // Watches `window` and the windows inside it; counts nothing when the server has no DAMAGE.
    PaintedFrames(Display* display, Window window) : m_display(display) {
        int error = 0;
        if (XDamageQueryExtension(display, &m_eventBase, &error) == 0) {
            return;
        }
        Watch(window);
        XSync(display, False);
    }

    PaintedFrames(const PaintedFrames&) = delete;
    PaintedFrames& operator=(const PaintedFrames&) = delete;

    ~PaintedFrames() {
        for (const Damage damage : m_damages) {
            XDamageDestroy(m_display, damage);
        }
        XSync(m_display, True);
    }

    // Counts the frames drawn until `end`.
    long CountUntil(std::chrono::steady_clock::time_point end) {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        for (auto now = std::chrono::steady_clock::now(); now < end;
             now = std::chrono::steady_clock::now()) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_eventBase + XDamageNotify) {
                    Drawn(reinterpret_cast<const XDamageNotifyEvent&>(event).timestamp);
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
            poll(&connection, 1, static_cast<int>(left.count()) + 1);
        }
        return m_frames;
    }

private:
    static constexpr Time frameGap = 20; // ms

    void Watch(Window window) {
        m_damages.push_back(XDamageCreate(m_display, window, XDamageReportRawRectangles));
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                Watch(children[i]);
            }
            XFree(children);
        }
    }

    void Drawn(Time at) {
        if (m_frames == 0 || at - m_lastDrawing > frameGap) {
            ++m_frames;
        }
        m_lastDrawing = at;
    }

    Display* m_display;
    int m_eventBase = 0;
    std::vector<Damage> m_damages;
    long m_frames = 0;
    Time m_lastDrawing = 0;
};
