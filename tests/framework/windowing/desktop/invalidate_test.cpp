// Invalidate from other threads: it repaints on the GUI thread, and racing with the window's
// destruction neither crashes nor paints a window that is gone.
#include "framework/windowing/staticcontrol.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts its paints and notes any that should never happen.
class PaintWatcher : public CStatic {
public:
    int m_paints = 0;
    // What the other thread had asked for when the latest paint came.
    int m_requestSeenByPaint = 0;
    std::atomic<int> m_request{0};
    bool m_paintedOffGuiThread = false;
    bool m_paintedWhenGone = false;

protected:
    void OnPaint() override {
        ++m_paints;
        m_requestSeenByPaint = m_request.load();
        m_paintedOffGuiThread |= std::this_thread::get_id() != mainloop::GuiThread();
        m_paintedWhenGone |= m_destroyed || !IsWindow(m_hWnd);
        CStatic::OnPaint();
    }
    void OnDestroy() override { m_destroyed = true; }

private:
    bool m_destroyed = false;
};

class InvalidateDialog : public ScriptedDialog {
public:
    InvalidateDialog() : ScriptedDialog(testtemplates::statusLikeDialog) {}

    PaintWatcher m_picture;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, testtemplates::pictureId, m_picture);
    }
};

TEST(Invalidate, FromAnotherThreadRepaintsOnTheGuiThread) {
    InvalidateDialog dialog;
    dialog.RunScript([&] {
        PaintWatcher& picture = dialog.m_picture;
        ASSERT_TRUE(mainloop::RunUntil([&] { return picture.m_paints > 0; }));
        // Each round needs a paint of its own, so a paint that happened anyway cannot pass
        // for all of them.
        for (int round = 1; round <= 5; ++round) {
            std::thread([&] {
                picture.m_request = round;
                picture.Invalidate();
            }).join();
            EXPECT_TRUE(mainloop::RunUntil([&] { return picture.m_requestSeenByPaint == round; }))
                << "round " << round;
        }
        EXPECT_FALSE(picture.m_paintedOffGuiThread);
        dialog.EndDialog(IDOK);
    });
}

// A dialog full of controls that other threads keep invalidating while the GUI thread destroys
// them one by one, then the dialog itself.
class CrowdedDialog : public ScriptedDialog {
public:
    CrowdedDialog() : ScriptedDialog(testtemplates::crowdedDialog) {}

    std::array<PaintWatcher, testtemplates::crowdSize> m_controls;

    bool PaintedWhenGone() const {
        for (const PaintWatcher& control : m_controls) {
            if (control.m_paintedWhenGone) {
                return true;
            }
        }
        return false;
    }

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        for (int i = 0; i < testtemplates::crowdSize; ++i) {
            DDX_Control(exchange, testtemplates::crowdFirstId + i, m_controls[i]);
        }
    }
};

TEST(Invalidate, RacingWithDestructionNeverPaintsAWindowThatIsGone) {
    constexpr int rounds = 12;
    constexpr int threadCount = 4;
    // Each thread's share of each round: enough to overlap every destruction, few enough that
    // the queued repaints never swamp the loop.
    constexpr int invalidationsPerThread = 4000;
    for (int round = 0; round < rounds; ++round) {
        CrowdedDialog dialog;
        std::vector<std::thread> invalidators;
        std::atomic<int> finished{0};
        const INT_PTR result = dialog.RunScript([&] {
            for (int t = 0; t < threadCount; ++t) {
                invalidators.emplace_back([&, t] {
                    for (int i = 0; i < invalidationsPerThread; ++i) {
                        const std::size_t which = (i * 7 + t) % (dialog.m_controls.size() + 1);
                        CWnd& target = which < dialog.m_controls.size()
                                           ? static_cast<CWnd&>(dialog.m_controls[which])
                                           : static_cast<CWnd&>(dialog);
                        target.Invalidate();
                        if (i % 64 == 0) {
                            std::this_thread::yield();
                        }
                    }
                    ++finished;
                });
            }
            for (PaintWatcher& control : dialog.m_controls) {
                mainloop::RunPending();
                control.DestroyWindow();
            }
            mainloop::RunPending();
            dialog.EndDialog(IDOK);
            dialog.DestroyWindow();
        });
        EXPECT_EQ(result, IDOK);
        // The threads may still be posting for windows that are gone: all of it must come to
        // nothing.
        EXPECT_TRUE(mainloop::RunUntil([&] { return finished == threadCount; }));
        for (std::thread& invalidator : invalidators) {
            invalidator.join();
        }
        mainloop::RunPending();
        ASSERT_FALSE(dialog.PaintedWhenGone()) << "round " << round;
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

} // namespace
