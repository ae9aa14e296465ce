// The steps of playing an animation in an offscreen buffer: draw a frame, dispose of it after
// its delay (background fill, or restore of the area saved before it was drawn), clear the
// buffer at the end of each loop. Each step says which rectangle of the buffer it changed, so
// only that is redrawn. The animation thread drives it with its waits; tests drive it directly.
#pragma once

#include "framework/graphics/surface.h"
#include "picture/framelist.h"
#include "picture/shownpixels.h"

class FrameComposer {
public:
    // The frame's rectangle: its offset, extended by its size.
    static RECT FrameRect(const GifFrame& frame);
    // The wait after a frame, in milliseconds: delays below 5 hundredths (and a frame without
    // graphic control extension) wait 100 ms.
    static UINT WaitMilliseconds(const GifFrame& frame);

    // Completes the disposal of the frame that showed when the animation was last stopped.
    RECT ApplyPendingDisposal(Surface& buffer, const GifFrame& frame, COLORREF background);
    // Draws the frame, first saving the area under it when its disposal method is 3. `drawn`
    // tells whether the picture rendered; the rectangle is empty when nothing changed.
    RECT DrawFrame(Surface& buffer, const GifFrame& frame, bool& drawn);
    // Applies the frame's disposal method once its delay has run out.
    RECT DisposeFrame(Surface& buffer, const GifFrame& frame, COLORREF background);
    // Moves `index` to the next frame; after the last, back to 0 with the whole buffer cleared.
    RECT Advance(Surface& buffer, UINT& index, std::size_t frameCount, COLORREF background);
    // Forgets a saved area.
    void Reset();
    // What the window was last asked to show of the buffer, kept through every step above.
    ShownPixels& Shown() { return m_shown; }

private:
    RECT RestoreSavedArea(Surface& buffer);
    RECT FillChanged(Surface& buffer, const RECT& rect, COLORREF color);

    // The part of the buffer saved under a frame with disposal method 3, and where it goes back.
    Surface m_savedArea;
    RECT m_savedRect{};
    bool m_hasSavedArea = false;
    ShownPixels m_shown;
};
