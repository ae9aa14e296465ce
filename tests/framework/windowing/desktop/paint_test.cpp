// Painting, read back from the screen: block transfers from a Surface clipped at every edge,
// solid fills, and the black frame a static control draws by default.
#include "framework/graphics/paintdc.h"
#include "framework/windowing/staticcontrol.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF background = RGB(255, 0, 255);
constexpr COLORREF fillColor = RGB(0, 160, 0);
constexpr int sourceWidth = 40;
constexpr int sourceHeight = 30;

// Every pixel a colour of its own, so a block from the wrong place shows.
COLORREF SourceColor(int x, int y) {
    return RGB(static_cast<BYTE>(x * 6), static_cast<BYTE>(y * 8), 0x5A);
}

// A second picture, every pixel different from the first's.
COLORREF ChangedSourceColor(int x, int y) {
    return RGB(static_cast<BYTE>(x * 6), static_cast<BYTE>(y * 8), 0xA5);
}

Surface PatternSurface(COLORREF (*color)(int, int) = SourceColor) {
    Surface surface(sourceWidth, sourceHeight);
    for (int y = 0; y < sourceHeight; ++y) {
        for (int x = 0; x < sourceWidth; ++x) {
            surface.SetPixel(x, y, color(x, y));
        }
    }
    return surface;
}

struct Blit {
    int x;
    int y;
    int width;
    int height;
    int sourceX;
    int sourceY;
};

// What a canvas paints: its background, then optionally a fill and a block transfer.
struct Scene {
    const char* name;
    std::optional<RECT> fill;
    std::optional<Blit> blit;
};

// The colour a pixel of the canvas must have, from the meaning of each call alone.
COLORREF Expected(const Scene& scene, int px, int py) {
    COLORREF color = background;
    if (const auto& r = scene.fill;
        r && px >= r->left && px < r->right && py >= r->top && py < r->bottom) {
        color = fillColor;
    }
    if (const auto& b = scene.blit;
        b && px >= b->x && px < b->x + b->width && py >= b->y && py < b->y + b->height) {
        const int sx = px - b->x + b->sourceX;
        const int sy = py - b->y + b->sourceY;
        if (sx >= 0 && sx < sourceWidth && sy >= 0 && sy < sourceHeight) {
            color = SourceColor(sx, sy);
        }
    }
    return color;
}

class Canvas : public CStatic {
public:
    Surface m_source = PatternSurface();
    Scene m_scene{"unset", std::nullopt, std::nullopt};
    // Which scene the latest paint drew.
    int m_sceneNumber = 0;
    int m_paintedScene = -1;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        dc.FillSolidRect(client, background);
        if (m_scene.fill) {
            dc.FillSolidRect(*m_scene.fill, fillColor);
        }
        if (const auto& b = m_scene.blit) {
            dc.BitBlt(b->x, b->y, b->width, b->height, m_source, b->sourceX, b->sourceY);
        }
        m_paintedScene = m_sceneNumber;
    }
};

class PaintDialog : public ScriptedDialog {
public:
    PaintDialog() : ScriptedDialog(testtemplates::paintDialog) {}

    Canvas m_canvas;
    CStatic m_boundFrame;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, testtemplates::canvasId, m_canvas);
        DDX_Control(exchange, testtemplates::boundFrameId, m_boundFrame);
    }
};

std::string Hex(std::uint32_t pixel) {
    char text[9];
    std::snprintf(text, sizeof text, "%06X", pixel);
    return text;
}

// Compares the screen's pixels in `area` with `expected(x, y)` (0x00RRGGBB, relative to the
// area), reports the first few that differ and returns how many do.
int CountWrongPixels(const RECT& area, const std::function<std::uint32_t(int, int)>& expected) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const std::vector<std::uint32_t> pixels = xserver::ScreenPixels(area);
    if (pixels.size() != static_cast<std::size_t>(width) * height) {
        ADD_FAILURE() << "could not read the screen at " << rects::Describe(area);
        return width * height;
    }
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = expected(x, y);
            const std::uint32_t got = pixels[static_cast<std::size_t>(y) * width + x];
            if (got != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Hex(got) << ", not "
                              << Hex(want);
            }
        }
    }
    return wrong;
}

const Scene scenes[] = {
    {"block inside the canvas", std::nullopt, Blit{5, 6, 20, 10, 3, 4}},
    {"whole source at the origin", std::nullopt, Blit{0, 0, sourceWidth, sourceHeight, 0, 0}},
    {"past the canvas's right and bottom", std::nullopt, Blit{60, 40, 40, 30, 0, 0}},
    {"past the canvas's left and top", std::nullopt, Blit{-10, -5, 40, 30, 0, 0}},
    {"before the source's left and top", std::nullopt, Blit{10, 10, 20, 20, -5, -8}},
    {"past the source's right and bottom", std::nullopt, Blit{0, 0, 60, 50, 25, 20}},
    {"larger than both", std::nullopt, Blit{-20, -20, 1000, 1000, -20, -20}},
    {"wholly off the canvas", std::nullopt, Blit{80, 0, 10, 10, 0, 0}},
    {"negative width", std::nullopt, Blit{5, 5, -10, 10, 0, 0}},
    {"fill inside, right and bottom exclusive", RECT{10, 10, 30, 20}, std::nullopt},
    {"fill past the top right", RECT{60, -5, 100, 8}, std::nullopt},
    {"block over a fill", RECT{0, 0, 72, 52}, Blit{30, 20, 8, 8, 32, 22}},
};

TEST(Painting, BlockTransfersAndFillsPutExactlyThosePixelsOnTheScreen) {
    PaintDialog dialog;
    dialog.RunScript([&] {
        Canvas& canvas = dialog.m_canvas;
        RECT client{};
        canvas.GetClientRect(&client);
        ASSERT_EQ(client.right, 72);
        ASSERT_EQ(client.bottom, 52);
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            canvas.m_scene = scene;
            ++canvas.m_sceneNumber;
            canvas.Invalidate();
            ASSERT_TRUE(
                mainloop::RunUntil([&] { return canvas.m_paintedScene == canvas.m_sceneNumber; }));
            RECT onScreen{};
            canvas.GetWindowRect(&onScreen);
            ASSERT_EQ(onScreen.right - onScreen.left, client.right);
            const int wrong = CountWrongPixels(
                onScreen, [&](int x, int y) { return Surface::PixelOf(Expected(scene, x, y)); });
            EXPECT_EQ(wrong, 0);
        }
        dialog.EndDialog(IDOK);
    });
}

// An animation changes a few pixels of its picture and asks for a repaint of those: exactly that
// part of the screen changes, to the new pixels from the right place of the source.
TEST(Painting, ARepaintOfPartShowsTheChangedPixelsThereAndLeavesTheRest) {
    const Scene scene{"block from inside the source", std::nullopt, Blit{4, 3, 34, 26, 3, 2}};
    struct Part {
        const char* name;
        RECT area;
    };
    const Part parts[] = {
        {"inside the block", {9, 7, 21, 16}},
        {"across the block's top left corner", {0, 0, 10, 9}},
        {"across the block's bottom right corner", {30, 20, 72, 52}},
        {"one pixel", {17, 11, 18, 12}},
    };
    PaintDialog dialog;
    dialog.RunScript([&] {
        Canvas& canvas = dialog.m_canvas;
        for (const Part& part : parts) {
            SCOPED_TRACE(part.name);
            canvas.m_source = PatternSurface();
            canvas.m_scene = scene;
            ++canvas.m_sceneNumber;
            canvas.Invalidate();
            ASSERT_TRUE(
                mainloop::RunUntil([&] { return canvas.m_paintedScene == canvas.m_sceneNumber; }));

            canvas.m_source = PatternSurface(ChangedSourceColor);
            ++canvas.m_sceneNumber;
            canvas.InvalidateRect(&part.area, FALSE);
            ASSERT_TRUE(
                mainloop::RunUntil([&] { return canvas.m_paintedScene == canvas.m_sceneNumber; }));
            RECT onScreen{};
            canvas.GetWindowRect(&onScreen);
            const int wrong = CountWrongPixels(onScreen, [&](int x, int y) {
                const RECT& r = part.area;
                const bool repainted = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                const COLORREF color = Expected(scene, x, y);
                const int sx = x - scene.blit->x + scene.blit->sourceX;
                const int sy = y - scene.blit->y + scene.blit->sourceY;
                const bool fromSource = color != background;
                return Surface::PixelOf(repainted && fromSource ? ChangedSourceColor(sx, sy)
                                                                : color);
            });
            EXPECT_EQ(wrong, 0);
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(Painting, AStaticControlDrawsItsBlackFrameUnlessItHasNone) {
    // Where the template puts each control in the client area, in pixels: 64, 80 and 96
    // dialog units across at 6 / 4 pixels each, 8 down at 13 / 8; 12 x 8 units in size.
    struct Case {
        const char* name;
        int id;
        int left;
        bool framed;
    };
    const Case cases[] = {
        {"black frame, no object attached", testtemplates::unboundFrameId, 96, true},
        {"black frame, bound CStatic without its own OnPaint", testtemplates::boundFrameId, 120,
         true},
        {"no frame style", testtemplates::plainId, 144, false},
    };
    constexpr int top = 13;
    constexpr int width = 18;
    constexpr int height = 13;
    // The canvas lies at (8, 8) dialog units.
    constexpr POINT canvasOrigin{12, 13};
    PaintDialog dialog;
    dialog.RunScript([&] {
        // Everything has painted once the canvas has.
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_canvas.m_paintedScene >= 0; }));
        for (const Case& each : cases) {
            SCOPED_TRACE(each.name);
            RECT canvas{};
            dialog.m_canvas.GetWindowRect(&canvas);
            const LONG clientLeft = canvas.left - canvasOrigin.x;
            const LONG clientTop = canvas.top - canvasOrigin.y;
            const RECT rect{clientLeft + each.left, clientTop + top, clientLeft + each.left + width,
                            clientTop + top + height};
            if (CWnd* bound = CWnd::FromHandle(dialog.GetDlgItem(each.id))) {
                RECT reported{};
                bound->GetWindowRect(&reported);
                EXPECT_TRUE(rects::Same(reported, rect)) << rects::Describe(reported);
            }
            // The dialog's own background, just left of the control.
            const RECT outside{rect.left - 2, rect.top, rect.left - 1, rect.top + 1};
            const std::uint32_t dialogBackground = xserver::ScreenPixels(outside).at(0);
            ASSERT_NE(dialogBackground, 0U);
            const int wrong = CountWrongPixels(rect, [&](int x, int y) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                return edge && each.framed ? 0U : dialogBackground;
            });
            EXPECT_EQ(wrong, 0);
        }
        dialog.EndDialog(IDOK);
    });
}

// Each block an animation paints goes to the X server with the paint itself: a hand-over through
// shared memory would bring back a completion event, one more wake-up of the GUI thread for every
// frame of an indicator that animates all day.
TEST(Painting, ABlockOfAFrameAsksForNoSharedMemoryCompletion) {
    xserver::SharedMemoryCompletions completions;
    if (!completions.ServerHasSharedMemory()) {
        GTEST_SKIP() << "the X server has no shared memory: nothing could come back";
    }
    PaintDialog dialog;
    dialog.RunScript([&] {
        Canvas& canvas = dialog.m_canvas;
        // The first showing of the window is the toolkit's business; what counts is the repaint
        // of a frame after it.
        ASSERT_TRUE(mainloop::RunUntil([&] { return canvas.m_paintedScene >= 0; }));
        const int beforeTheFrame = completions.CountAfterRoundTrip();
        // A part of the picture, as an animation frame changes it.
        const Scene& scene = scenes[0];
        canvas.m_scene = scene;
        ++canvas.m_sceneNumber;
        canvas.Invalidate();
        ASSERT_TRUE(
            mainloop::RunUntil([&] { return canvas.m_paintedScene == canvas.m_sceneNumber; }));
        EXPECT_EQ(completions.CountAfterRoundTrip(), beforeTheFrame);
        RECT onScreen{};
        canvas.GetWindowRect(&onScreen);
        EXPECT_EQ(
            CountWrongPixels(onScreen,
                             [&](int x, int y) { return Surface::PixelOf(Expected(scene, x, y)); }),
            0);
        dialog.EndDialog(IDOK);
    });
}

} // namespace
