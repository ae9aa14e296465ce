// Window timers: delivered on the GUI thread, stopped, replaced, and gone with their window.
//
// "Never again" is shown without a clock: a second timer is left running until it has ticked
// several times, and the first must not have ticked in between.
#include "framework/windowing/staticcontrol.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace {

constexpr UINT shortInterval = 20;
constexpr int severalTicks = 3;

struct TickLog {
    std::map<UINT_PTR, int> ticks;
    bool offGuiThread = false;
    // A tick that came after the window's OnDestroy.
    bool afterDestroy = false;
    bool destroyed = false;

    void Tick(UINT_PTR id) {
        ++ticks[id];
        offGuiThread |= std::this_thread::get_id() != mainloop::GuiThread();
        afterDestroy |= destroyed;
    }
    int Count(UINT_PTR id) const {
        const auto found = ticks.find(id);
        return found != ticks.end() ? found->second : 0;
    }
};

class TickingStatic : public CStatic {
public:
    TickLog m_log;

protected:
    void OnTimer(UINT_PTR id) override { m_log.Tick(id); }
    void OnDestroy() override { m_log.destroyed = true; }
};

class TimerDialog : public ScriptedDialog {
public:
    TimerDialog() : ScriptedDialog(testtemplates::statusLikeDialog) {}

    TickLog m_log;
    TickingStatic m_picture;

    // Runs the loop until timer `id` has ticked `count` more times.
    bool WaitForTicks(UINT_PTR id, int count) {
        const int target = m_log.Count(id) + count;
        return mainloop::RunUntil([&] { return m_log.Count(id) >= target; });
    }

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, testtemplates::pictureId, m_picture);
    }
    void OnTimer(UINT_PTR id) override { m_log.Tick(id); }
    void OnDestroy() override { m_log.destroyed = true; }
};

TEST(Timers, TickRepeatedlyOnTheGuiThread) {
    TimerDialog dialog;
    dialog.RunScript([&] {
        EXPECT_EQ(dialog.SetTimer(1, shortInterval), 1U);
        EXPECT_TRUE(dialog.WaitForTicks(1, severalTicks));
        EXPECT_FALSE(dialog.m_log.offGuiThread);
        EXPECT_EQ(dialog.m_log.Count(2), 0) << "a tick went to an id that was never started";
        dialog.EndDialog(IDOK);
    });
}

TEST(Timers, KillTimerStopsOnlyThatTimer) {
    TimerDialog dialog;
    dialog.RunScript([&] {
        dialog.SetTimer(1, shortInterval);
        dialog.SetTimer(2, shortInterval);
        ASSERT_TRUE(dialog.WaitForTicks(1, 1));
        EXPECT_TRUE(dialog.KillTimer(1));
        EXPECT_FALSE(dialog.KillTimer(1)) << "a timer can be killed once";
        EXPECT_FALSE(dialog.KillTimer(99));
        const int ticksWhenKilled = dialog.m_log.Count(1);
        EXPECT_TRUE(dialog.WaitForTicks(2, severalTicks));
        EXPECT_EQ(dialog.m_log.Count(1), ticksWhenKilled);
        dialog.EndDialog(IDOK);
    });
}

TEST(Timers, StartingAnIdAgainReplacesItsTimer) {
    TimerDialog dialog;
    dialog.RunScript([&] {
        // An hour: only the replacement can tick within the test.
        dialog.SetTimer(1, 3'600'000);
        dialog.SetTimer(1, shortInterval);
        EXPECT_TRUE(dialog.WaitForTicks(1, severalTicks));
        // One kill stops it: the first start left no second timer behind.
        EXPECT_TRUE(dialog.KillTimer(1));
        const int ticksWhenKilled = dialog.m_log.Count(1);
        dialog.SetTimer(2, shortInterval);
        EXPECT_TRUE(dialog.WaitForTicks(2, severalTicks));
        EXPECT_EQ(dialog.m_log.Count(1), ticksWhenKilled);
        dialog.EndDialog(IDOK);
    });
}

TEST(Timers, EndWithTheirWindow) {
    TimerDialog dialog;
    dialog.RunScript([&] {
        dialog.SetTimer(1, shortInterval);
        dialog.m_picture.SetTimer(7, shortInterval);
        ASSERT_TRUE(dialog.WaitForTicks(1, 1));
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_picture.m_log.Count(7) > 0; }));
        dialog.EndDialog(IDOK);
    });
    ASSERT_TRUE(dialog.m_log.destroyed);
    ASSERT_TRUE(dialog.m_picture.m_log.destroyed);

    // A timer of the test's own, at the same interval, ticks several times while the windows'
    // timers must stay silent.
    int probeTicks = 0;
    const guint probe = g_timeout_add(
        shortInterval,
        [](gpointer ticks) {
            ++*static_cast<int*>(ticks);
            return G_SOURCE_CONTINUE;
        },
        &probeTicks);
    EXPECT_TRUE(mainloop::RunUntil([&] { return probeTicks >= severalTicks; }));
    g_source_remove(probe);
    EXPECT_FALSE(dialog.m_log.afterDestroy);
    EXPECT_FALSE(dialog.m_picture.m_log.afterDestroy);
    EXPECT_EQ(dialog.SetTimer(1, shortInterval), 0U) << "a window that is gone has no timers";
}

} // namespace
