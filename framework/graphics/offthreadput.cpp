#include "framework/graphics/offthreadput.h"

#include "framework/graphics/backend.h"

OffThreadPut::~OffThreadPut() {
    Close();
}

void OffThreadPut::AfterPaint(HWND__* window, bool paintedWholeUnscaled) {
    m_target = 0;
    if (!paintedWholeUnscaled || m_failed) {
        return;
    }
    const std::uint64_t target = platform::PutTargetOfPaintedWindow(window);
    if (target == 0) {
        return;
    }
    if (m_connection == nullptr) {
        m_connection = platform::OpenPutConnection(window);
        if (m_connection == nullptr) {
            // Never asked again: the display will not take a connection more.
            m_failed = true;
            return;
        }
    }
    platform::FinishPaintOnDisplay(window);
    m_target = target;
}

bool OffThreadPut::Put(int x, int y, int width, int height, const std::uint32_t* pixels,
                       int stride) {
    if (m_target == 0) {
        return false;
    }
    if (!platform::PutOverConnection(m_connection, m_target, x, y, width, height, pixels, stride)) {
        // Whatever failed (the window destroyed by another program, the display gone), the
        // window's own paints are the safe way from now on.
        m_failed = true;
        m_target = 0;
        return false;
    }
    return true;
}

void OffThreadPut::Close() {
    m_target = 0;
    // What failed concerned the window that goes with the connection.
    m_failed = false;
    if (m_connection != nullptr) {
        platform::ClosePutConnection(m_connection);
        m_connection = nullptr;
    }
}
