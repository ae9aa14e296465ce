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
    // The window showed another picture, or none.
    m_composer.Shown().ForgetShown();
    // The first paint of a picture is the window's own.
    m_offThreadPut.Forget();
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
    const RECT whole{0, 0, m_offscreen.Width(), m_offscreen.Height()};
    m_composer.Shown().BeforeWrite(m_offscreen, whole);
    m_offscreen.FillRect(whole, color);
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
    bool disposeShownFrame = false;
    while (!m_bStopRequested) {
        RECT changed{0, 0, 0, 0};
        UINT wait = 0;
        {
            // The disposal of the frame shown, the step to the next and its drawing go in one
            // hold of the lock, so a paint never sees the buffer between two frames.
            const std::scoped_lock lock(m_offscreenMutex);
            const COLORREF background = m_crBackground.load();
            if (disposeShownFrame) {
                m_composer.DisposeFrame(m_offscreen, m_frames[m_nFrameIndex], background);
                m_composer.Advance(m_offscreen, m_nFrameIndex, m_frames.size(), background);
            } else {
                // The disposal of the frame that showed when the animation last stopped.
                m_composer.ApplyPendingDisposal(m_offscreen, m_frames[m_nFrameIndex], background);
            }
            const GifFrame& frame = m_frames[m_nFrameIndex];
            bool drawn = false;
            m_composer.DrawFrame(m_offscreen, frame, drawn);
            // A disposal shows only together with the next frame.
            if (drawn) {
                changed = m_composer.Shown().TakeChanged(m_offscreen);
            }
            changed = PutChanged(changed);
            wait = FrameComposer::WaitMilliseconds(frame);
        }
        InvalidateChanged(changed);
        if (m_stopEvent.Wait(std::chrono::milliseconds(wait))) {
            break;
        }
        disposeShownFrame = true;
    }
}

RECT CPictureEx::PutChanged(const RECT& changed) {
    if (IsEmpty(changed) || !m_offThreadPut.HasTarget()) {
        return changed;
    }
    const std::uint32_t* first = m_offscreen.Pixels() +
                                 static_cast<std::size_t>(changed.top) * m_offscreen.Width() +
                                 changed.left;
    if (m_offThreadPut.Put(changed.left, changed.top, changed.right - changed.left,
                           changed.bottom - changed.top, first, m_offscreen.Stride())) {
        return RECT{0, 0, 0, 0};
    }
    // What went before this put may not have shown either.
    return RECT{0, 0, m_offscreen.Width(), m_offscreen.Height()};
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
    m_composer.Shown().WindowPainted();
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
    // The animation thread puts its frames itself from now on, where this window lets it.
    m_offThreadPut.AfterPaint(m_hWnd, viewWidth <= 0 && m_nDpi == USER_DEFAULT_SCREEN_DPI);
}
