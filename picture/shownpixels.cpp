/*
 * Keeps, for the offscreen buffer, the pixels the window was last asked to show wherever the
 * buffer has been written since. BeforeWrite grows one saved rectangle, the union of every write,
 * and copies pixels into it before they change. TakeChanged compares that copy with the buffer row
 * by row, returns the box that differs and drops the copy. WindowPainted and ForgetShown add areas
 * that are repainted whatever the pixels say, and a saved box past maxSavedPixels is moved there
 * instead.
 */
#include "picture/shownpixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Clips to the buffer: {-5, -5, 10, 10} on an 8 x 8 buffer gives {0, 0, 8, 8}, and a rectangle
// wholly outside gives the zero rectangle.
RECT OnBuffer(const Surface& buffer, const RECT& rect) {
    const RECT clipped{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0),
                       std::min<LONG>(rect.right, buffer.Width()),
                       std::min<LONG>(rect.bottom, buffer.Height())};
    return IsEmpty(clipped) ? RECT{0, 0, 0, 0} : clipped;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// An empty side is dropped, so a zero rectangle never stretches the box to the origin.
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

long Area(const RECT& rect) {
    return static_cast<long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

} // namespace

void ShownPixels::BeforeWrite(const Surface& buffer, const RECT& rect) {
    const RECT written = OnBuffer(buffer, rect);
    // Pixels already saved keep their older copy, because saving them again would take the written
    // state for the shown one.
    if (m_allChanged || IsEmpty(written) || Contains(m_savedRect, written)) {
        return;
    }
    const RECT grown = Union(m_savedRect, written);
    const int width = grown.right - grown.left;
    const int height = grown.bottom - grown.top;
    // A 300 x 300 box is 90000 pixels, past the 65536 allowed.
    if (Area(grown) > maxSavedPixels || !m_grown.Create(width, height)) {
        // Too big to keep: all that is written there is repainted.
        m_mustRepaint = Union(m_mustRepaint, grown);
        m_saved.Clear();
        m_savedRect = {0, 0, 0, 0};
        return;
    }
    // What lies outside the saved area has not been written yet: the buffer still shows it.
    m_grown.BlockCopy(0, 0, width, height, buffer, grown.left, grown.top);
    if (!IsEmpty(m_savedRect)) {
        m_grown.BlockCopy(m_savedRect.left - grown.left, m_savedRect.top - grown.top,
                          m_saved.Width(), m_saved.Height(), m_saved, 0, 0);
    }
    std::swap(m_saved, m_grown);
    m_grown.Clear();
    m_savedRect = grown;
}

void ShownPixels::ForgetShown() {
    m_allChanged = true;
    m_saved.Clear();
    m_grown.Clear();
    m_savedRect = {0, 0, 0, 0};
    m_mustRepaint = {0, 0, 0, 0};
}

void ShownPixels::WindowPainted() {
    m_mustRepaint = Union(m_mustRepaint, m_savedRect);
}

RECT ShownPixels::TakeChanged(const Surface& buffer) {
    if (m_allChanged) {
        m_allChanged = false;
        return buffer.IsEmpty() ? RECT{0, 0, 0, 0} : RECT{0, 0, buffer.Width(), buffer.Height()};
    }
    RECT changed = m_mustRepaint;
    m_mustRepaint = {0, 0, 0, 0};
    if (IsEmpty(m_savedRect)) {
        return changed;
    }
    for (int row = 0; row < m_saved.Height(); ++row) {
        const std::uint32_t* before =
            m_saved.Pixels() + static_cast<std::size_t>(row) * m_saved.Width();
        const std::uint32_t* now =
            buffer.Pixels() + static_cast<std::size_t>(m_savedRect.top + row) * buffer.Width() +
            m_savedRect.left;
        const int width = m_saved.Width();
        int first = 0;
        while (first < width && before[first] == now[first]) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        // No bound check is needed: the pixel at `first` differs, so the scan stops there at the
        // latest.
        while (before[last] == now[last]) {
            --last;
        }
        const LONG y = m_savedRect.top + row;
        // Each row adds only its span from the first to the last differing pixel.
        changed = Union(changed, {m_savedRect.left + first, y, m_savedRect.left + last + 1, y + 1});
    }
    // Nothing is held between frames: a restart of the loop saves the whole picture for a moment.
    m_saved.Clear();
    m_savedRect = {0, 0, 0, 0};
    return changed;
}
