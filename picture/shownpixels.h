// What the window was last asked to show, kept only where the buffer has been written since:
// before each write the pixels about to be overwritten are saved, and once a frame is composed
// the box of pixels that really differ is what the window repaints. A disposal that puts back
// what a frame covered, or a loop restart that redraws the same first frame, writes many pixels
// and changes few; a frame that changes nothing repaints nothing.
#pragma once

#include "framework/graphics/surface.h"

class ShownPixels {
public:
    // The most pixels saved at once: past it the whole area written counts as changed, so a big
    // picture never holds a second copy of itself.
    static constexpr long maxSavedPixels = 64 * 1024;

    // Saves what `rect` of `buffer` holds before it is written.
    void BeforeWrite(const Surface& buffer, const RECT& rect);
    // The whole buffer counts as changed: the window shows another picture, or none yet.
    void ForgetShown();
    // The window painted from the buffer, perhaps only part of it: where the buffer was written
    // since the last change was taken, the window may now show either state, so that area is
    // repainted whole with the next change.
    void WindowPainted();
    // The smallest box of `buffer` that differs from what the window was last asked to show
    // (empty when nothing does); from then on the window is taken to show the buffer.
    RECT TakeChanged(const Surface& buffer);

private:
    // The saved area: `m_saved` holds the pixels of `m_savedRect` as the window shows them.
    // Outside it the buffer is what the window shows, unless `m_allChanged`.
    Surface m_saved;
    RECT m_savedRect{};
    // Where a grown area is put together before it replaces `m_saved`; empty between writes.
    Surface m_grown;
    // Repainted with the next change whatever the pixels say.
    RECT m_mustRepaint{};
    bool m_allChanged = true;
};
