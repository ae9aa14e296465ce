// A blocking check on a helper thread: one at a time, its result delivered to the window on the
// GUI thread, the window working all the while; a window closed while the check runs neither
// waits for it nor hears of it.
#include "app/backgroundlookup.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr UINT resultMessage = WM_APP + 1;

// A check the test answers: each call blocks until the test releases it with a result.
class ControlledCheck {
public:
    bool Run() {
        std::unique_lock lock(m_mutex);
        ++m_started;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_answers > 0; });
        --m_answers;
        return m_result;
    }
    void Answer(bool result) {
        const std::scoped_lock lock(m_mutex);
        m_result = result;
        ++m_answers;
        m_changed.notify_all();
    }
    int Started() {
        const std::scoped_lock lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
    int m_answers = 0;
    bool m_result = false;
};

class LookupDialog : public ScriptedDialog {
public:
    explicit LookupDialog(std::shared_ptr<ControlledCheck> check)
        : ScriptedDialog(testtemplates::statusLikeDialog),
          m_lookup([check] { return check->Run(); }) {}

    BackgroundLookup m_lookup;
    std::vector<bool> m_results;
    int m_ticks = 0;

protected:
    void OnPostedMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == resultMessage) {
            m_lookup.Finished();
            m_results.push_back(wParam != 0);
        }
    }
    void OnTimer(UINT_PTR) override { ++m_ticks; }
};

TEST(BackgroundLookup, OneAtATimeWithTheResultOnTheGuiThread) {
    const auto check = std::make_shared<ControlledCheck>();
    LookupDialog dialog(check);
    dialog.RunScript([&] {
        for (const bool result : {true, false, true}) {
            const std::size_t before = dialog.m_results.size();
            EXPECT_TRUE(dialog.m_lookup.Start(dialog.GetMessageTarget(), resultMessage));
            EXPECT_TRUE(dialog.m_lookup.IsRunning());
            // While it runs no second one starts, and the window goes on handling its timers.
            EXPECT_FALSE(dialog.m_lookup.Start(dialog.GetMessageTarget(), resultMessage));
            dialog.m_ticks = 0;
            dialog.SetTimer(1, 20);
            ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_ticks >= 3; }));
            dialog.KillTimer(1);
            EXPECT_EQ(dialog.m_results.size(), before) << "no result before the check returns";

            check->Answer(result);
            ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_results.size() > before; }));
            EXPECT_EQ(dialog.m_results.back(), result);
            EXPECT_FALSE(dialog.m_lookup.IsRunning());
        }
        EXPECT_EQ(check->Started(), 3);
        dialog.EndDialog(IDOK);
    });
}

// Requests made while a check runs are not lost: the next check starts as soon as the result
// of the running one is in, once however many requests came meanwhile, and still one at a time.
TEST(BackgroundLookup, ARequestWhileACheckRunsStartsTheNextOneWhenItEnds) {
    const auto check = std::make_shared<ControlledCheck>();
    LookupDialog dialog(check);
    dialog.RunScript([&] {
        const CMessageTarget target = dialog.GetMessageTarget();
        EXPECT_TRUE(dialog.m_lookup.Request(target, resultMessage));
        ASSERT_TRUE(mainloop::RunUntil([&] { return check->Started() == 1; }));
        EXPECT_FALSE(dialog.m_lookup.Request(target, resultMessage));
        EXPECT_FALSE(dialog.m_lookup.Request(target, resultMessage));
        EXPECT_EQ(check->Started(), 1) << "a second check while the first runs";

        check->Answer(false);
        ASSERT_TRUE(mainloop::RunUntil([&] { return !dialog.m_results.empty(); }));
        EXPECT_TRUE(dialog.m_lookup.IsRunning()) << "the kept request did not start at once";
        ASSERT_TRUE(mainloop::RunUntil([&] { return check->Started() == 2; }));

        check->Answer(true);
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_results.size() == 2; }));
        EXPECT_EQ(dialog.m_results, (std::vector<bool>{false, true}));
        EXPECT_FALSE(dialog.m_lookup.IsRunning()) << "requests made meanwhile count once";
        dialog.m_ticks = 0;
        dialog.SetTimer(1, 20);
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_ticks >= 5; }));
        dialog.KillTimer(1);
        EXPECT_EQ(check->Started(), 2);

        // Nothing running: a request starts at once.
        EXPECT_TRUE(dialog.m_lookup.Request(target, resultMessage));
        ASSERT_TRUE(mainloop::RunUntil([&] { return check->Started() == 3; }));
        check->Answer(true);
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_results.size() == 3; }));
        dialog.EndDialog(IDOK);
    });
}

// The check outlives the window and its object; its late result reaches nothing.
TEST(BackgroundLookup, ClosingWhileACheckRunsNeitherWaitsNorHearsOfIt) {
    const auto check = std::make_shared<ControlledCheck>();
    const auto closing = std::chrono::steady_clock::now();
    {
        LookupDialog dialog(check);
        dialog.RunScript([&] {
            EXPECT_TRUE(dialog.m_lookup.Start(dialog.GetMessageTarget(), resultMessage));
            ASSERT_TRUE(mainloop::RunUntil([&] { return check->Started() == 1; }));
            dialog.EndDialog(IDCANCEL);
        });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - closing, mainloop::generousDeadline);

    // A new window of the same kind must not receive the old result.
    LookupDialog later(check);
    later.RunScript([&] {
        check->Answer(true);
        later.SetTimer(1, 20);
        ASSERT_TRUE(mainloop::RunUntil([&] { return later.m_ticks >= 10; }));
        EXPECT_TRUE(later.m_results.empty());
        later.EndDialog(IDOK);
    });
}

} // namespace
