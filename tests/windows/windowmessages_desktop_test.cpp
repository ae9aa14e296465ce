// How the layer's windows on Windows take the platform's messages: which of them its objects
// keep, and what it leaves behind on a window that goes. Read back from the platform itself.
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"
#include "tests/windows/scripteddialog.h"
#include "tests/windows/windowmessagesoracle.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace {

namespace oracle = windowmessagesoracle;

constexpr UINT dialogId = 4243;
constexpr DialogTemplate plainDialog{
    dialogId, "Messages", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 66, 62, "MS Sans Serif",
    8,        {}};

// An object over a window of the platform's own; it notes the messages posted to it.
class Listener : public CWnd {
public:
    std::vector<UINT> posted;

protected:
    void OnPostedMessage(UINT message, WPARAM, LPARAM) override { posted.push_back(message); }
};

class WindowMessages : public testing::Test {
protected:
    void SetUp() override { AfxSetDialogTemplates(std::span(&plainDialog, 1)); }
    void TearDown() override { AfxSetDialogTemplates({}); }
};

// A message registered by name (what other programs broadcast) is the window's own to answer;
// only the application's range goes to the object.
TEST_F(WindowMessages, ARegisteredMessageKeepsTheWindowsOwnAnswer) {
    const unsigned registered = oracle::RegisteredMessage("QuorvelTestBroadcast");
    ASSERT_GE(registered, 0xC000U);
    Listener listener;
    ScriptedDialog dialog(dialogId, [&](CDialog& parent) {
        HWND child = oracle::MakeAnsweringChild(parent.GetSafeHwnd(), registered, 42);
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(listener.SubclassWindow(child));
        EXPECT_EQ(oracle::Send(child, registered), 42);
        EXPECT_EQ(oracle::Send(child, WM_APP + 1), 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(listener.posted, std::vector<UINT>{WM_APP + 1});
}

// The record of a window's tooltip control is dropped as the window goes.
TEST_F(WindowMessages, AWindowWithTooltipsLeavesNoPropertyBehind) {
    constexpr const char* toolTipProperty = "QuorvelToolTip";
    ScriptedDialog dialog(dialogId, [&](CDialog& self) {
        self.EnableToolTips(TRUE);
        ASSERT_TRUE(oracle::HasProperty(self.GetSafeHwnd(), toolTipProperty));
        oracle::WatchLastMessage(self.GetSafeHwnd(), toolTipProperty);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(oracle::PropertyLeftAtEnd(), 0);
}

} // namespace
