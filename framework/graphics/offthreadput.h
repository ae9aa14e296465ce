// Pixels put on a window from a thread other than the GUI thread, with no paint event: an
// animation's thread puts each frame's changed box itself over a display connection of its own,
// so the GUI thread is not woken for every frame. Only where the window's backend allows it (the
// window paints straight into a drawable of its own at one pixel per pixel); everywhere else, and
// once anything sent fails, there is no target and the caller asks for a repaint as before.
//
// Threads: every call is made under one lock of the caller's, the lock under which the window's
// paints read the same pixels that are put here. A paint waits until the display has carried out
// what it drew before that lock is let go, so a paint never lands after a later put.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>

struct HWND__;

namespace platform {
struct PutConnection;
}

class OffThreadPut {
public:
    OffThreadPut() = default;
    ~OffThreadPut();
    OffThreadPut(const OffThreadPut&) = delete;
    OffThreadPut& operator=(const OffThreadPut&) = delete;

    // GUI thread, in `window`'s paint event, after the paint: whether it drew the caller's whole
    // picture at one pixel per pixel. Puts go to the window from now on when its backend allows
    // it; otherwise they stop. The connection is opened the first time it is wanted.
    void AfterPaint(HWND__* window, bool paintedWholeUnscaled);
    // No more puts until a paint allows them again: the window goes, or shows another picture.
    void Forget() { m_target = 0; }
    bool HasTarget() const { return m_target != 0; }
    // Puts the block at (x, y) of the window. False when nothing was put: there is no target, or
    // the connection failed, after which no put is made again through this object.
    bool Put(int x, int y, int width, int height, const std::uint32_t* pixels, int stride);
    // Forgets the target and closes the connection; the next window may put again.
    void Close();

private:
    platform::PutConnection* m_connection = nullptr;
    std::uint64_t m_target = 0;
    bool m_failed = false;
};
