// The control on a real window in an X server with a window manager: its size and place after
// a load, the view rectangle read back from the screen, and its thread against the GUI thread:
// thousands of load, draw, stop and release cycles while the window paints, a 60-second delay
// that a stop ends, and the window destroyed while the animation runs. ./test.sh runs it again
// under each sanitizer (QUORVEL_SANITIZE).
#include "picture/pictureex.h"

#include "framework/windowing/dialog.h"
#include "tests/picture/cornergif.h"
#include "tests/picture/gifbuilder.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"
#include "tests/support/desktop/xserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};

// Counts its paints, so a test can wait for the window to show what the thread drew.
class CountingPicture : public CPictureEx {
public:
    std::atomic<int> m_paints{0};
    std::atomic<bool> m_paintedAfterDestroy{false};

protected:
    void OnPaint() override {
        m_paintedAfterDestroy = m_paintedAfterDestroy || m_destroyed;
        CPictureEx::OnPaint();
        ++m_paints;
    }
    void OnDestroy() override {
        CPictureEx::OnDestroy();
        m_destroyed = true;
    }

private:
    bool m_destroyed = false;
};

class PictureDialog : public ScriptedDialog {
public:
    PictureDialog() : ScriptedDialog(testtemplates::statusLikeDialog) {}

    CountingPicture m_picture;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, testtemplates::pictureId, m_picture);
    }
};

BOOL LoadBytes(CPictureEx& picture, const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    const BOOL loaded = picture.Load(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    return loaded;
}

// Every pixel its own colour: x in red, y in green.
Bytes Pattern(int width, int height) {
    std::vector<Rgb> colors;
    std::vector<BYTE> indices;
    // 16 x 16 distinct colours in a 256-entry table.
    for (int i = 0; i < 256; ++i) {
        colors.push_back({static_cast<BYTE>((i % 16) * 16), static_cast<BYTE>((i / 16) * 16), 90});
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices.push_back(static_cast<BYTE>((y % 16) * 16 + x % 16));
        }
    }
    return GifBuilder()
        .Head(width, height, colors)
        .Image(0, 0, width, height, indices)
        .Trailer()
        .bytes();
}

std::uint32_t PatternPixel(int x, int y) {
    return (static_cast<std::uint32_t>((x % 16) * 16) << 16) |
           (static_cast<std::uint32_t>((y % 16) * 16) << 8) | 90;
}

Bytes Animation(UINT delay) {
    return GifBuilder()
        .Head(40, 30, palette)
        .GraphicControl(2, delay)
        .SolidImage(0, 0, 40, 30, 1)
        .GraphicControl(3, delay)
        .SolidImage(5, 5, 10, 10, 2)
        .GraphicControl(0, delay)
        .SolidImage(20, 10, 10, 10, 3)
        .Trailer()
        .bytes();
}

TEST(PictureOnScreen, ALoadSizesTheControlAndKeepsItsPlace) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        RECT before{};
        picture.GetWindowRect(&before);
        ASSERT_GT(before.right - before.left, 40);
        ASSERT_TRUE(LoadBytes(picture, Animation(10)));
        ASSERT_TRUE(mainloop::RunUntil([&] {
            RECT client{};
            picture.GetClientRect(&client);
            return client.right == 40 && client.bottom == 30;
        }));
        RECT after{};
        picture.GetWindowRect(&after);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        dialog.EndDialog(IDOK);
    });
}

TEST(PictureOnScreen, TheViewRectangleShowsItsPartOfThePicture) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, Pattern(60, 50)));
        const RECT view{10, 10, 50, 40};
        picture.SetViewRect(&view);
        ASSERT_TRUE(picture.Draw());
        const int paints = picture.m_paints;
        ASSERT_TRUE(mainloop::RunUntil([&] { return picture.m_paints > paints; }));
        mainloop::RunPending();
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        const RECT area{onScreen.left, onScreen.top, onScreen.left + 40, onScreen.top + 30};
        const std::vector<std::uint32_t> pixels = xserver::ScreenPixels(area);
        ASSERT_EQ(pixels.size(), 40u * 30u);
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                wrong += pixels[y * 40 + x] != PatternPixel(x + 10, y + 10);
            }
        }
        EXPECT_EQ(wrong, 0);
        dialog.EndDialog(IDOK);
    });
}

// Once the control's paints have covered it whole for a while, a smaller view leaves part of it
// unpainted: that part must show the dialog's background, as it would under any other control,
// never the picture painted there before.
TEST(PictureOnScreen, WhatASmallerViewLeavesShowsTheDialogNotThePictureBefore) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, Pattern(60, 50)));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        // The dialog's client area is wider than the picture: beyond it lies its background.
        const RECT outside{onScreen.left + 80, onScreen.top + 45, onScreen.left + 81,
                           onScreen.top + 46};
        const RECT area{onScreen.left, onScreen.top, onScreen.left + 60, onScreen.top + 50};
        const auto shows = [&](int viewWidth, int viewHeight) {
            const std::uint32_t background = xserver::ScreenPixels(outside).at(0);
            const std::vector<std::uint32_t> pixels = xserver::ScreenPixels(area);
            for (int y = 0; y < 50; ++y) {
                for (int x = 0; x < 60; ++x) {
                    const bool inView = x < viewWidth && y < viewHeight;
                    if (pixels.at(y * 60 + x) != (inView ? PatternPixel(x, y) : background)) {
                        return false;
                    }
                }
            }
            return true;
        };
        ASSERT_TRUE(mainloop::RunUntil([&] { return shows(60, 50); }));
        // More whole paints, as an animation's frames would bring.
        for (int i = 0; i < 3; ++i) {
            const int paints = picture.m_paints;
            picture.Invalidate(FALSE);
            ASSERT_TRUE(mainloop::RunUntil([&] { return picture.m_paints > paints; }));
            mainloop::RunPending();
        }
        const RECT view{0, 0, 30, 20};
        picture.SetViewRect(&view);
        ASSERT_TRUE(picture.Draw());
        EXPECT_TRUE(mainloop::RunUntil([&] { return shows(30, 20); }));
        dialog.EndDialog(IDOK);
    });
}

// Every frame reaches the screen, the hundredth as the first: the way the control paints may
// change once its paints have covered it whole, and the frames must keep coming through.
TEST(PictureOnScreen, EveryFrameOfALongAnimationReachesTheScreen) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        // Big enough that a frame goes to the server through shared memory, not in the request.
        const Bytes redThenBlue = GifBuilder()
                                      .Head(320, 240, palette)
                                      .GraphicControl(0, 5)
                                      .SolidImage(0, 0, 320, 240, 1)
                                      .GraphicControl(0, 5)
                                      .SolidImage(0, 0, 320, 240, 3)
                                      .Trailer()
                                      .bytes();
        ASSERT_TRUE(LoadBytes(picture, redThenBlue));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        const RECT middle{onScreen.left + 20, onScreen.top + 15, onScreen.left + 21,
                          onScreen.top + 16};
        const auto shows = [&](std::uint32_t color) {
            return xserver::ScreenPixels(middle).at(0) == color;
        };
        for (int turn = 0; turn < 6; ++turn) {
            ASSERT_TRUE(mainloop::RunUntil([&] { return shows(0xFF0000); })) << "turn " << turn;
            ASSERT_TRUE(mainloop::RunUntil([&] { return shows(0x0000FF); })) << "turn " << turn;
        }
        picture.StopAnimation();
        dialog.EndDialog(IDOK);
    });
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Meet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The X server's own report of what was drawn: once the picture shows, each frame and each
// restart of the loop draws the corner and nothing else of the picture, and the screen shows
// every frame exactly.
TEST(PictureOnScreen, AFrameThatChangesOnlyACornerRepaintsOnlyThatCorner) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, CornerAnimation()));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        const RECT corner{onScreen.left + 36, onScreen.top + 27, onScreen.left + 40,
                          onScreen.top + 30};
        const auto cornerShows = [&](std::uint32_t color) {
            return xserver::ScreenPixels({corner.left, corner.top, corner.left + 1, corner.top + 1})
                       .at(0) == color;
        };
        // Past the first paints, which show the whole picture.
        ASSERT_TRUE(mainloop::RunUntil([&] { return cornerShows(0x0000FF); }));
        ASSERT_TRUE(mainloop::RunUntil([&] { return cornerShows(0xFF0000); }));
        xserver::ScreenDamage damage;
        ASSERT_TRUE(damage.Available());
        std::vector<RECT> drawn;
        for (int turn = 0; turn < 4; ++turn) {
            for (const std::uint32_t color : {0x0000FFu, 0xFF0000u}) {
                ASSERT_TRUE(mainloop::RunUntil([&] { return cornerShows(color); }))
                    << "turn " << turn;
                const std::vector<std::uint32_t> shown = xserver::ScreenPixels(
                    {onScreen.left, onScreen.top, onScreen.left + 40, onScreen.top + 30});
                int wrong = 0;
                for (int y = 0; y < 30; ++y) {
                    for (int x = 0; x < 40; ++x) {
                        const bool inCorner = x >= 36 && y >= 27;
                        wrong += shown.at(static_cast<std::size_t>(y) * 40 + x) !=
                                 (inCorner ? color : 0xFF0000u);
                    }
                }
                EXPECT_EQ(wrong, 0) << "turn " << turn;
                const std::vector<RECT> now = damage.Take();
                drawn.insert(drawn.end(), now.begin(), now.end());
            }
        }
        picture.StopAnimation();
        int onPicture = 0;
        for (const RECT& rect : drawn) {
            if (Meet(rect, onScreen)) {
                ++onPicture;
                EXPECT_TRUE(Inside(rect, corner))
                    << "drawn " << rect.left - onScreen.left << "," << rect.top - onScreen.top
                    << " to " << rect.right - onScreen.left << "," << rect.bottom - onScreen.top;
            }
        }
        // Eight changes of the corner were seen on the screen: the server reported them.
        EXPECT_GE(onPicture, 8);
        dialog.EndDialog(IDOK);
    });
}

// Where CornerAnimation shows, the window's top left corner at `onScreen`.
RECT CornerPictureAt(const RECT& onScreen) {
    return {onScreen.left, onScreen.top, onScreen.left + 40, onScreen.top + 30};
}

// Which frame of CornerAnimation the screen shows at `onScreen` (the picture's place), read in
// one piece: 1 red with the blue corner, 2 all red, 0 anything else (torn, stale, overdrawn).
int CornerFrameShown(const RECT& onScreen) {
    const std::vector<std::uint32_t> shown =
        xserver::ScreenPixels({onScreen.left, onScreen.top, onScreen.left + 40, onScreen.top + 30});
    int asFirst = 0;
    int asSecond = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t pixel = shown.at(static_cast<std::size_t>(y) * 40 + x);
            const bool inCorner = x >= 36 && y >= 27;
            asFirst += pixel == (inCorner ? 0x0000FFu : 0xFF0000u);
            asSecond += pixel == 0xFF0000u;
        }
    }
    return asFirst == 40 * 30 ? 1 : asSecond == 40 * 30 ? 2 : 0;
}

// Runs the main loop until the screen has twice gone from one frame to the other with no paint
// of the window: the animation thread puts its frames itself, as soon as a paint of the window
// allowed it.
bool WaitUntilTheThreadPuts(CountingPicture& picture, const RECT& onScreen) {
    int shownBefore = 0;
    int paintsBefore = picture.m_paints;
    int changesWithoutPaint = 0;
    return mainloop::RunUntil([&] {
        const int shown = CornerFrameShown(onScreen);
        if (shown != 0 && shown != shownBefore) {
            const int paints = picture.m_paints;
            changesWithoutPaint = paints == paintsBefore ? changesWithoutPaint + 1 : 0;
            paintsBefore = paints;
            shownBefore = shown;
        }
        return changesWithoutPaint >= 2;
    });
}

// Reads the screen, the main loop not running, until it has shown `changes` changes of frame;
// every read shows one frame or the other exactly. False if it saw them not in time.
bool SeeFramesChangeWithoutTheMainLoop(const RECT& onScreen, int changes, int& wrongReads) {
    const auto deadline = std::chrono::steady_clock::now() + mainloop::generousDeadline;
    int shownBefore = CornerFrameShown(onScreen);
    while (changes > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int shown = CornerFrameShown(onScreen);
        wrongReads += shown == 0;
        if (shown != 0 && shown != shownBefore) {
            --changes;
            shownBefore = shown;
        }
    }
    return changes == 0;
}

// Once the picture paints straight into an X window of its own, the animation thread puts each
// frame's change itself: the GUI thread paints no more, and with its main loop not running at
// all the screen goes on showing every frame exactly, the server reporting the corner drawn and
// nothing else of the picture.
TEST(PictureOnScreen, TheAnimationThreadPutsItsFramesWhileTheGuiThreadSleeps) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, CornerAnimation()));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        ASSERT_TRUE(WaitUntilTheThreadPuts(picture, onScreen));
        xserver::ScreenDamage damage;
        ASSERT_TRUE(damage.Available());
        int wrongReads = 0;
        EXPECT_TRUE(SeeFramesChangeWithoutTheMainLoop(onScreen, 8, wrongReads));
        EXPECT_EQ(wrongReads, 0);
        const RECT corner{onScreen.left + 36, onScreen.top + 27, onScreen.left + 40,
                          onScreen.top + 30};
        int onPicture = 0;
        for (const RECT& rect : damage.Take()) {
            if (Meet(rect, onScreen)) {
                ++onPicture;
                EXPECT_TRUE(Inside(rect, corner))
                    << "drawn " << rect.left - onScreen.left << "," << rect.top - onScreen.top
                    << " to " << rect.right - onScreen.left << "," << rect.bottom - onScreen.top;
            }
        }
        EXPECT_GE(onPicture, 8);
        picture.StopAnimation();
        dialog.EndDialog(IDOK);
    });
}

// Another program draws over the picture while the thread puts its frames, then has the server
// send an expose: the window's paint shows the picture whole again, and from then on every frame
// shows exactly, nothing of the other program's drawing left.
TEST(PictureOnScreen, AnExposeWhileTheThreadPutsLeavesNothingStale) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, CornerAnimation()));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        ASSERT_TRUE(WaitUntilTheThreadPuts(picture, onScreen));
        const unsigned long pictureWindow =
            xserver::XWindowAt(dialog.m_hWnd, CornerPictureAt(onScreen));
        ASSERT_NE(pictureWindow, 0UL);
        xserver::FillFromOutside(pictureWindow, 0x00C800);
        EXPECT_EQ(CornerFrameShown(onScreen), 0);
        xserver::ExposeFromOutside(pictureWindow);
        ASSERT_TRUE(mainloop::RunUntil([&] { return CornerFrameShown(onScreen) != 0; }));
        int wrongReads = 0;
        EXPECT_TRUE(SeeFramesChangeWithoutTheMainLoop(onScreen, 4, wrongReads));
        EXPECT_EQ(wrongReads, 0);
        picture.StopAnimation();
        dialog.EndDialog(IDOK);
    });
}

// Another program destroys the dialog while the thread puts its frames to the picture's window
// and the GUI thread does not run its loop: the thread's puts fail without harm, the repaint it
// then asks for meets a window gone, the program lives on, and the animation stops cleanly when
// the layer destroys the dialog on the news.
TEST(PictureThreads, TheWindowTheThreadPutsToDestroyedByAnotherProgram) {
    for (int round = 0; round < 3; ++round) {
        PictureDialog dialog;
        dialog.RunScript([&] {
            CountingPicture& picture = dialog.m_picture;
            ASSERT_TRUE(LoadBytes(picture, CornerAnimation()));
            ASSERT_TRUE(picture.Draw());
            RECT onScreen{};
            picture.GetWindowRect(&onScreen);
            ASSERT_TRUE(WaitUntilTheThreadPuts(picture, onScreen));
            xserver::DestroyFromOutside(xserver::XWindowOf(dialog.m_hWnd));
            // A few frames' time with the main loop still: the thread puts to a window gone.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(mainloop::RunUntil([&] { return picture.m_hWnd == nullptr; }));
            EXPECT_FALSE(picture.IsAnimating());
        });
        mainloop::RunPending();
        EXPECT_FALSE(dialog.m_picture.m_paintedAfterDestroy);
    }
}

TEST(PictureThreads, ThousandsOfCyclesWhileTheWindowPaints) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        const Bytes animation = Animation(0);
        const Bytes still = Pattern(20, 20);
        for (int cycle = 0; cycle < 2000; ++cycle) {
            ASSERT_TRUE(LoadBytes(picture, cycle % 7 == 6 ? still : animation));
            picture.Draw();
            if (cycle % 3 == 0) {
                mainloop::RunPending();
                picture.SetBackgroundColor(RGB(cycle % 256, 0, 0));
            }
            if (cycle % 2 == 0) {
                picture.StopAnimation();
                picture.Draw();
            }
            if (cycle % 5 == 0) {
                picture.ReleasePicture();
            }
        }
        // The last one plays on and reaches the screen, painted by the window or put by the
        // thread: the first frame's red, then the third frame's blue where the first was red.
        ASSERT_TRUE(LoadBytes(picture, animation));
        ASSERT_TRUE(picture.Draw());
        RECT onScreen{};
        picture.GetWindowRect(&onScreen);
        const auto shows = [&](std::uint32_t color) {
            return xserver::ScreenPixels({onScreen.left + 25, onScreen.top + 15, onScreen.left + 26,
                                          onScreen.top + 16})
                       .at(0) == color;
        };
        EXPECT_TRUE(mainloop::RunUntil([&] { return shows(0xFF0000); }));
        EXPECT_TRUE(mainloop::RunUntil([&] { return shows(0x0000FF); }));
        dialog.EndDialog(IDOK);
    });
}

TEST(PictureThreads, AStopEndsASixtySecondDelayAtOnce) {
    PictureDialog dialog;
    dialog.RunScript([&] {
        CountingPicture& picture = dialog.m_picture;
        ASSERT_TRUE(LoadBytes(picture, Animation(6000)));
        ASSERT_TRUE(picture.Draw());
        const int paints = picture.m_paints;
        ASSERT_TRUE(mainloop::RunUntil([&] { return picture.m_paints > paints; }));
        // Without the stop event this would wait out the minute: the suite's timeout.
        picture.StopAnimation();
        EXPECT_FALSE(picture.IsAnimating());
        dialog.EndDialog(IDOK);
    });
}

TEST(PictureThreads, DestroyingTheWindowWhileItAnimates) {
    for (int round = 0; round < 20; ++round) {
        PictureDialog dialog;
        dialog.RunScript([&] {
            CountingPicture& picture = dialog.m_picture;
            ASSERT_TRUE(LoadBytes(picture, Animation(0)));
            ASSERT_TRUE(picture.Draw());
            ASSERT_TRUE(picture.IsAnimating());
            if (round % 2 == 0) {
                mainloop::RunPending();
            }
            dialog.EndDialog(IDOK);
            dialog.DestroyWindow();
            // The control's own WM_DESTROY stopped the thread first.
            EXPECT_FALSE(picture.IsAnimating());
            EXPECT_EQ(picture.m_hWnd, nullptr);
        });
        mainloop::RunPending();
        EXPECT_FALSE(dialog.m_picture.m_paintedAfterDestroy);
    }
}

} // namespace
