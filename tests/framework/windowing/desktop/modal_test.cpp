// A modal run from start to end: initialisation, binding a control, the result, the order of
// destruction and what is left attached afterwards.
#include "framework/windowing/staticcontrol.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/testtemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testtemplates::pictureId;

// Records the OnDestroy calls of a dialog and its bound control in one log.
using DestroyLog = std::vector<std::string>;

// Logs "control" into a log it shares with its dialog, then runs CStatic's own destruction; the
// log is held by reference, so it must outlive this control.
class LoggingStatic : public CStatic {
public:
    explicit LoggingStatic(DestroyLog& log) : m_log(log) {}

protected:
    void OnDestroy() override {
        m_log.push_back("control");
        CStatic::OnDestroy();
    }

private:
    DestroyLog& m_log;
};

class BindingDialog : public ScriptedDialog {
public:
    // m_destroyLog is declared before m_picture, so it is built before the control that takes a
    // reference to it and destroyed after it.
    explicit BindingDialog(UINT templateId = testtemplates::statusLikeDialog)
        : ScriptedDialog(templateId), m_picture(m_destroyLog) {}

    int m_initCalls = 0;
    DestroyLog m_destroyLog;
    LoggingStatic m_picture;

protected:
    // Runs the base exchange first, then binds m_picture to the template's control with pictureId.
    void DoDataExchange(CDataExchange* exchange) override {
        ScriptedDialog::DoDataExchange(exchange);
        DDX_Control(exchange, pictureId, m_picture);
    }
    // Counts calls, so the tests can check for one call per run, or none when no window is made.
    BOOL OnInitDialog() override {
        ++m_initCalls;
        return ScriptedDialog::OnInitDialog();
    }
    // Logs "dialog" before the base destruction; the tests expect this entry ahead of "control",
    // so the dialog's OnDestroy must come before its control's.
    void OnDestroy() override {
        m_destroyLog.push_back("dialog");
        ScriptedDialog::OnDestroy();
    }
};

TEST(ModalRun, InitialisesOnceBindsTheControlAndDetachesEverythingAtTheEnd) {
    BindingDialog dialog;
    HWND dialogWindow = nullptr;
    HWND pictureWindow = nullptr;
    // The steps run inside the modal run; the handles are kept so that they can still be checked
    // after it has ended.
    const INT_PTR result = dialog.RunScript([&] {
        dialogWindow = dialog.m_hWnd;
        pictureWindow = dialog.m_picture.m_hWnd;
        EXPECT_EQ(dialog.m_initCalls, 1);
        ASSERT_NE(pictureWindow, nullptr) << "DDX_Control did not bind the control";
        EXPECT_EQ(pictureWindow, dialog.GetDlgItem(pictureId));
        EXPECT_EQ(dialog.m_picture.GetDlgCtrlID(), pictureId);
        EXPECT_EQ(CWnd::FromHandle(pictureWindow), &dialog.m_picture);
        EXPECT_EQ(CWnd::FromHandle(dialogWindow), &dialog);
        // Exchanging data again must not bind anything twice.
        dialog.UpdateData(FALSE);
        EXPECT_EQ(dialog.m_picture.m_hWnd, pictureWindow);
        EXPECT_TRUE(dialog.m_destroyLog.empty());
        dialog.EndDialog(IDOK);
    });

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_initCalls, 1);
    // After the run, the dialog is logged before the control, both objects have null handles, and
    // neither old handle is still a window or maps back to an object.
    EXPECT_EQ(dialog.m_destroyLog, (DestroyLog{"dialog", "control"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_picture.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(dialogWindow));
    EXPECT_FALSE(IsWindow(pictureWindow));
    EXPECT_EQ(CWnd::FromHandle(pictureWindow), nullptr);
}

TEST(ModalRun, DoModalReturnsWhatEndDialogWasGiven) {
    // Zero, 4711 and -7 check that any value passes through unchanged, not only the standard ids.
    for (const int wanted : {IDOK, IDCANCEL, 0, 4711, -7}) {
        BindingDialog dialog;
        EXPECT_EQ(dialog.RunScript([&] { dialog.EndDialog(wanted); }), wanted);
    }
}

TEST(ModalRun, EndDialogDuringInitialisationEndsTheRunWithoutShowingIt) {
    class EndsAtOnce : public BindingDialog {
    protected:
        BOOL OnInitDialog() override {
            // Ending here makes the run return IDCANCEL before any step runs, yet both windows are
            // still destroyed in the same order.
            BindingDialog::OnInitDialog();
            EndDialog(IDCANCEL);
            return TRUE;
        }
    };
    EndsAtOnce dialog;
    bool stepsRan = false;
    EXPECT_EQ(dialog.RunScript([&] { stepsRan = true; }), IDCANCEL);
    EXPECT_FALSE(stepsRan);
    EXPECT_EQ(dialog.m_destroyLog, (DestroyLog{"dialog", "control"}));
    EXPECT_EQ(dialog.m_picture.m_hWnd, nullptr);
}

TEST(ModalRun, AnUnknownTemplateGivesMinusOneAndNoWindow) {
    // A template that cannot be found makes RunScript give -1, with no OnInitDialog, no OnDestroy
    // and no handle.
    BindingDialog dialog(testtemplates::missingDialog);
    bool stepsRan = false;
    EXPECT_EQ(dialog.RunScript([&] { stepsRan = true; }), -1);
    EXPECT_FALSE(stepsRan);
    EXPECT_EQ(dialog.m_initCalls, 0);
    EXPECT_TRUE(dialog.m_destroyLog.empty());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace
