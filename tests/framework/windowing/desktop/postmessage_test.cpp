// Messages posted from other threads: they arrive on the GUI thread, in order, at the window
// they were posted to; once the window is gone they come to nothing, also when the poster kept
// only the window's message target and the window's object is gone too.
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr UINT testMessage = WM_APP + 7;

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool onGuiThread;
};

class PostDialog : public ScriptedDialog {
public:
    PostDialog() : ScriptedDialog(testtemplates::statusLikeDialog) {}

    std::vector<Received> m_received;

protected:
    void OnPostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_received.push_back(
            {message, wParam, lParam, std::this_thread::get_id() == mainloop::GuiThread()});
    }
};

TEST(PostMessage, ArrivesOnTheGuiThreadInOrder) {
    PostDialog dialog;
    dialog.RunScript([&] {
        constexpr int count = 50;
        std::thread([&] {
            for (int i = 0; i < count; ++i) {
                dialog.PostMessage(testMessage, static_cast<WPARAM>(i), -i);
            }
        }).join();
        ASSERT_TRUE(mainloop::RunUntil([&] { return dialog.m_received.size() == count; }));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(dialog.m_received[i].message, testMessage);
            EXPECT_EQ(dialog.m_received[i].wParam, static_cast<WPARAM>(i));
            EXPECT_EQ(dialog.m_received[i].lParam, -i);
            EXPECT_TRUE(dialog.m_received[i].onGuiThread);
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(PostMessage, ATargetWithoutAWindowRefuses) {
    EXPECT_FALSE(CMessageTarget().Post(testMessage));
    CWnd detached;
    EXPECT_FALSE(detached.PostMessage(testMessage));
    EXPECT_FALSE(detached.GetMessageTarget().Post(testMessage));
}

// A thread that outlives the window and its object posts through the target it kept: the post
// is refused, as the platform refuses a window that is gone, and a later window never receives
// it.
TEST(PostMessage, AfterTheWindowAndItsObjectAreGoneComesToNothing) {
    CMessageTarget target;
    {
        auto dialog = std::make_unique<PostDialog>();
        dialog->RunScript([&] {
            target = dialog->GetMessageTarget();
            dialog->EndDialog(IDOK);
        });
    }
    PostDialog later;
    later.RunScript([&] {
        std::thread([&] {
            for (int i = 0; i < 100; ++i) {
                EXPECT_FALSE(target.Post(testMessage, 1));
            }
        }).join();
        later.PostMessage(testMessage, 2);
        ASSERT_TRUE(mainloop::RunUntil([&] { return !later.m_received.empty(); }));
        mainloop::RunPending();
        ASSERT_EQ(later.m_received.size(), 1u);
        EXPECT_EQ(later.m_received[0].wParam, 2u);
        later.EndDialog(IDOK);
    });
}

} // namespace
