// The offscreen buffer, the animation thread, the stop and the paint.
#include "picture/pictureex.h"

#include "framework/base/muldiv.h"
#include "framework/graphics/paintdc.h"
#include "framework/graphics/syscolors.h"

#include <algorithm>
#include <chrono>

namespace {

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) {
        return b;
    }
    if (IsEmpty(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

int CPictureEx::OnWindow(int pictureLength) const {
    return MulDiv(pictureLength, static_cast<int>(m_nDpi.load()),
                  static_cast<int>(USER_DEFAULT_SCREEN_DPI));
}

BOOL CPictureEx::PrepareOffscreen(int width, int height) {
    m_nDpi = GetDpiForWindow(m_hWnd);
    SetWindowPos(nullptr, 0, 0, OnWindow(width), OnWindow(height), SWP_NOMOVE | SWP_NOZORDER);
    if (width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 > maxPictureBytes) {
        return FALSE;
    }
    const std::scoped_lock lock(m_offscreenMutex);
    if (!m_offscreen.Create(width, height)) {
        return FALSE;
    }
    FillWithFaceColor();
    m_bReady = true;
    return TRUE;
}

void CPictureEx::Rewind() {
    StopAnimation();
    m_composer.Reset();
    m_nFrameIndex = 0;
    m_rcView = {0, 0, 0, 0};
    m_bWholeViewShown = true;
    const std::scoped_lock lock(m_offscreenMutex);
    FillWithFaceColor();
}

void CPictureEx::FillWithFaceColor() {
    // The system's face colour, whatever the picture asked for.
    m_crBackground = GetSysColor(COLOR_BTNFACE);
    FillBackground(m_crBackground);
}

void CPictureEx::FillBackground(COLORREF color) {
    m_offscreen.FillRect({0, 0, m_offscreen.Width(), m_offscreen.Height()}, color);
}

void CPictureEx::StopAnimation() {
    m_bAnimating = false;
    m_bStopRequested = true;
    m_stopEvent.Set();
    // The thread never waits for this one, so it ends at its next check; it is joined however
    // long that takes, as freeing anything under a running thread is never safe.
    if (m_animThread.joinable()) {
        m_animThread.join();
    }
    m_stopEvent.Reset();
    m_bStopRequested = false;
}

void CPictureEx::RunAnimation() {
    // What changed in the buffer since the window was last asked to repaint: a disposal shows
    // only together with the next frame.
    RECT pending{0, 0, 0, 0};
    {
        const std::scoped_lock lock(m_offscreenMutex);
        pending = m_composer.ApplyPendingDisposal(m_offscreen, m_frames[m_nFrameIndex],
                                                  m_crBackground.load());
    }
    bool disposeShownFrame = false;
    while (!m_bStopRequested) {
        bool drawn = false;
        UINT wait = 0;
        {
            // The disposal of the frame shown, the step to the next and its drawing go in one
            // hold of the lock, so a paint never sees the buffer between two frames.
            const std::scoped_lock lock(m_offscreenMutex);
            if (disposeShownFrame) {
                const COLORREF background = m_crBackground.load();
                pending = Union(pending, m_composer.DisposeFrame(
                                             m_offscreen, m_frames[m_nFrameIndex], background));
                pending = Union(pending, m_composer.Advance(m_offscreen, m_nFrameIndex,
                                                            m_frames.size(), background));
            }
            const GifFrame& frame = m_frames[m_nFrameIndex];
            pending = Union(pending, m_composer.DrawFrame(m_offscreen, frame, drawn));
            wait = FrameComposer::WaitMilliseconds(frame);
        }
        if (drawn) {
            InvalidateChanged(pending);
            pending = {0, 0, 0, 0};
        }
        if (m_bStopRequested) {
            break;
        }
        m_stopEvent.Wait(std::chrono::milliseconds(wait));
        disposeShownFrame = true;
    }
}

void CPictureEx::InvalidateChanged(const RECT& changed) {
    if (IsEmpty(changed)) {
        return;
    }
    // Through a view rectangle the window shows another part of the buffer: repaint it whole.
    if (!m_bWholeViewShown) {
        Invalidate(FALSE);
        return;
    }
    // Outwards to whole pixels of the window: a scaled picture pixel may straddle two.
    const int dpi = static_cast<int>(m_nDpi.load());
    constexpr int base = static_cast<int>(USER_DEFAULT_SCREEN_DPI);
    const RECT onWindow{static_cast<LONG>(changed.left * dpi / base),
                        static_cast<LONG>(changed.top * dpi / base),
                        static_cast<LONG>((changed.right * dpi + base - 1) / base),
                        static_cast<LONG>((changed.bottom * dpi + base - 1) / base)};
    InvalidateRect(&onWindow, FALSE);
}

void CPictureEx::OnPaint() {
    CPaintDC dc(this);
    m_nDpi = GetDpiForWindow(m_hWnd);
    const std::scoped_lock lock(m_offscreenMutex);
    const LONG viewWidth = m_rcView.right - m_rcView.left;
    const RECT shown = viewWidth > 0 ? m_rcView : RECT{0, 0, m_sizePicture.cx, m_sizePicture.cy};
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    if (m_nDpi == USER_DEFAULT_SCREEN_DPI) {
        dc.BitBlt(0, 0, width, height, m_offscreen, shown.left, shown.top);
    } else {
        dc.StretchBlt(0, 0, OnWindow(width), OnWindow(height), m_offscreen, shown.left, shown.top,
                      width, height);
    }
}
