// A window's drawing surface during its paint, the same on every desktop: the block copy is
// clipped to the client area here, so a backend only hands pixels over.
#include "framework/graphics/paintdc.h"

#include "framework/graphics/backend.h"
#include "framework/windowing/backend.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window != nullptr && IsWindow(window->m_hWnd) && platform::BeginPaint(window->m_hWnd)
                   ? window->m_hWnd
                   : nullptr) {}

void CPaintDC::BitBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                      int sourceY) {
    if (m_window == nullptr || source.IsEmpty()) {
        return;
    }
    const RECT client = platform::ClientRect(m_window);
    const ClippedBlock block = ClipBlock(x, y, width, height, client.right, client.bottom, sourceX,
                                         sourceY, source.Width(), source.Height());
    if (block.width <= 0 || block.height <= 0) {
        return;
    }
    const std::uint32_t* first =
        source.Pixels() + static_cast<std::size_t>(block.sourceY) * source.Width() + block.sourceX;
    platform::PaintPixels(m_window, block.x, block.y, block.width, block.height, first,
                          source.Stride());
}

namespace {

// Along one axis of a stretched copy: which source pixel each destination pixel shows (the one
// its leading edge falls on), and the destination pixels whose source lies within the source.
struct StretchedAxis {
    int start;
    int size;
    int sourceStart;
    int sourceSize;

    int SourceOf(int destination) const {
        return sourceStart +
               static_cast<int>(static_cast<std::int64_t>(destination - start) * sourceSize / size);
    }
    // The part of [first, end) that shows a pixel of the source's [0, sourceLimit).
    std::pair<int, int> Shown(int first, int end, int sourceLimit) const {
        while (first < end && SourceOf(first) < 0) {
            ++first;
        }
        while (end > first && SourceOf(end - 1) >= sourceLimit) {
            --end;
        }
        return {first, end};
    }
};

// Rows are handed over in bands of at most this many bytes: a big picture scaled up never needs
// a whole scaled copy of itself.
constexpr std::size_t stretchBandBytes = std::size_t{1} << 20;

} // namespace

void CPaintDC::StretchBlt(int x, int y, int width, int height, const Surface& source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight) {
    if (m_window == nullptr || source.IsEmpty() || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0) {
        return;
    }
    const RECT client = platform::ClientRect(m_window);
    const StretchedAxis across{x, width, sourceX, sourceWidth};
    const StretchedAxis down{y, height, sourceY, sourceHeight};
    const auto [left, right] = across.Shown(
        std::max(x, 0),
        static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + width, client.right)),
        source.Width());
    const auto [top, bottom] = down.Shown(
        std::max(y, 0),
        static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + height, client.bottom)),
        source.Height());
    if (right <= left || bottom <= top) {
        return;
    }
    const int paintedWidth = right - left;
    std::vector<int> sourceColumns(static_cast<std::size_t>(paintedWidth));
    for (int column = left; column < right; ++column) {
        sourceColumns[static_cast<std::size_t>(column - left)] = across.SourceOf(column);
    }
    const int bandRows = static_cast<int>(std::max<std::size_t>(
        1, stretchBandBytes / (static_cast<std::size_t>(paintedWidth) * sizeof(std::uint32_t))));
    std::vector<std::uint32_t> band;
    for (int bandTop = top; bandTop < bottom; bandTop += bandRows) {
        const int rows = std::min(bandRows, bottom - bandTop);
        band.resize(static_cast<std::size_t>(paintedWidth) * rows);
        auto out = band.begin();
        for (int row = bandTop; row < bandTop + rows; ++row) {
            const std::uint32_t* line =
                source.Pixels() + static_cast<std::size_t>(down.SourceOf(row)) * source.Width();
            for (const int column : sourceColumns) {
                *out++ = line[column];
            }
        }
        platform::PaintPixels(m_window, left, bandTop, paintedWidth, rows, band.data(),
                              paintedWidth * static_cast<int>(sizeof(std::uint32_t)));
    }
}

void CPaintDC::FillSolidRect(const RECT& rect, COLORREF color) {
    if (m_window != nullptr) {
        platform::FillRect(m_window, rect, color);
    }
}

void CPaintDC::EraseBackground() {
    if (m_window != nullptr) {
        platform::EraseBackground(m_window);
    }
}

void CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (m_window != nullptr && icon != nullptr) {
        platform::DrawIcon(m_window, x, y, icon);
    }
}
