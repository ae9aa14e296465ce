#include "picture/framecomposer.h"

#include <algorithm>
#include <cstdint>

namespace {

// The part of `rect` on the buffer: what a fill or copy there can change.
RECT OnBuffer(const Surface& buffer, const RECT& rect) {
    const RECT clipped{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
                       std::min<LONG>(rect.right, buffer.Width()),
                       std::min<LONG>(rect.bottom, buffer.Height())};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        return {0, 0, 0, 0};
    }
    return clipped;
}

} // namespace

RECT FrameComposer::FillChanged(Surface& buffer, const RECT& rect, COLORREF color) {
    m_shown.BeforeWrite(buffer, rect);
    buffer.FillRect(rect, color);
    return OnBuffer(buffer, rect);
}

RECT FrameComposer::FrameRect(const GifFrame& frame) {
    // Offsets and sizes come from 16-bit fields; the sums cannot overflow.
    return {frame.offset.x, frame.offset.y, frame.offset.x + frame.size.cx,
            frame.offset.y + frame.size.cy};
}

UINT FrameComposer::WaitMilliseconds(const GifFrame& frame) {
    // Very short delays (and none at all) play at the pace most viewers give them.
    return frame.delay < 5 || frame.delay == noFrameDelay ? 100 : frame.delay * 10;
}

RECT FrameComposer::ApplyPendingDisposal(Surface& buffer, const GifFrame& frame,
                                         COLORREF background) {
    if (frame.disposal == 2) {
        return FillChanged(buffer, FrameRect(frame), background);
    }
    if (frame.disposal == 3 && m_hasSavedArea) {
        return RestoreSavedArea(buffer);
    }
    return {0, 0, 0, 0};
}

RECT FrameComposer::DrawFrame(Surface& buffer, const GifFrame& frame, bool& drawn) {
    drawn = false;
    if (!frame.picture) {
        return {0, 0, 0, 0};
    }
    const RECT rect = FrameRect(frame);
    if (frame.disposal == 3) {
        // Only the part on the buffer is saved, so the area is never larger than the buffer.
        // One that cannot be made leaves the frame drawn and restores nothing.
        m_savedRect = OnBuffer(buffer, rect);
        const int width = m_savedRect.right - m_savedRect.left;
        const int height = m_savedRect.bottom - m_savedRect.top;
        m_hasSavedArea = m_savedArea.Create(width, height);
        if (m_hasSavedArea) {
            m_savedArea.BlockCopy(0, 0, width, height, buffer, m_savedRect.left, m_savedRect.top);
        }
    }
    m_shown.BeforeWrite(buffer, rect);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    frame.picture->get_Width(&width);
    frame.picture->get_Height(&height);
    drawn = frame.picture->Render(buffer, rect.left, rect.top, frame.size.cx, frame.size.cy, 0,
                                  height, width, -height, nullptr) == S_OK;
    return drawn ? OnBuffer(buffer, rect) : RECT{0, 0, 0, 0};
}

RECT FrameComposer::DisposeFrame(Surface& buffer, const GifFrame& frame, COLORREF background) {
    return ApplyPendingDisposal(buffer, frame, background);
}

RECT FrameComposer::Advance(Surface& buffer, UINT& index, std::size_t frameCount,
                            COLORREF background) {
    ++index;
    if (index < frameCount) {
        return {0, 0, 0, 0};
    }
    index = 0;
    return FillChanged(buffer, {0, 0, buffer.Width(), buffer.Height()}, background);
}

void FrameComposer::Reset() {
    m_savedArea.Clear();
    m_savedRect = {0, 0, 0, 0};
    m_hasSavedArea = false;
}

RECT FrameComposer::RestoreSavedArea(Surface& buffer) {
    const RECT rect = m_savedRect;
    m_shown.BeforeWrite(buffer, rect);
    buffer.BlockCopy(rect.left, rect.top, m_savedArea.Width(), m_savedArea.Height(), m_savedArea, 0,
                     0);
    Reset();
    return rect;
}
