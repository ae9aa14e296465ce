/*
 * Runs a test's steps inside a dialog's modal loop. RunScript queues StartSteps as an idle source
 * and Abandon as a watchdog timeout, both pointing at a ScriptRun on its stack, and then enters
 * DoModal. StartSteps waits until the window manager shows the dialog, then runs the steps;
 * Abandon ends a run still open long after every deadline.
 */
#include "tests/support/desktop/scripteddialog.h"

#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/xserver.h"

#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <gtest/gtest.h>

namespace {

// Far beyond any step's own deadline: only a test that forgot to end the run meets it.
constexpr guint watchdogSeconds = 3 * mainloop::generousDeadline.count();

struct ScriptRun {
    ScriptedDialog* dialog;
    std::function<void()> steps;
    guint startSource = 0;
    guint watchdogSource = 0;
};

gboolean StartSteps(gpointer data) {
    auto* run = static_cast<ScriptRun*>(data);
    // Cleared first, so RunScript does not try to remove a source that is already gone by
    // returning G_SOURCE_REMOVE.
    run->startSource = 0;
    const bool shown = xserver::WaitUntilManaged(run->dialog->m_hWnd);
    if (shown) {
        run->steps();
    } else if (!xserver::WindowManagerRuns()) {
        // Every later test would wait out its deadline in vain.
        std::fprintf(stderr, "the window manager is gone; giving up\n");
        // _Exit ends the process at once, without running destructors or atexit handlers.
        std::_Exit(1);
    } else {
        ADD_FAILURE() << "the window manager never showed the dialog";
    }
    // A fatal assertion returns from the steps early, so the dialog is ended here instead of being
    // left open.
    if (!shown || testing::Test::HasFatalFailure()) {
        run->dialog->EndDialog(ScriptedDialog::abandoned);
    }
    return G_SOURCE_REMOVE;
}

gboolean Abandon(gpointer data) {
    auto* run = static_cast<ScriptRun*>(data);
    run->watchdogSource = 0;
    ADD_FAILURE() << "the dialog's modal run did not end; abandoned";
    run->dialog->EndDialog(ScriptedDialog::abandoned);
    return G_SOURCE_REMOVE;
}

} // namespace

INT_PTR ScriptedDialog::RunScript(std::function<void()> steps) {
    ScriptRun run{this, std::move(steps)};
    run.startSource = g_idle_add(StartSteps, &run);
    run.watchdogSource = g_timeout_add_seconds(watchdogSeconds, Abandon, &run);
    const INT_PTR result = DoModal();
    // Any source still pending once DoModal returns is removed, because it points at run, which
    // goes out of scope on return.
    for (guint source : {run.startSource, run.watchdogSource}) {
        if (source != 0) {
            g_source_remove(source);
        }
    }
    return result;
}
