#include "tests/support/desktop/mainloop.h"

#include <glib.h>

namespace mainloop {
namespace {
std::thread::id guiThread;

// Wakes the loop now and then, so a condition that changes without an event of its own (a
// flag set by another thread) is looked at again.
gboolean KeepAwake(gpointer) {
    return G_SOURCE_CONTINUE;
}
} // namespace

bool RunUntil(const std::function<bool()>& condition,
              std::chrono::steady_clock::duration deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    const guint waker = g_timeout_add(5, KeepAwake, nullptr);
    bool held = condition();
    while (!held && std::chrono::steady_clock::now() < end) {
        g_main_context_iteration(nullptr, TRUE);
        held = condition();
    }
    g_source_remove(waker);
    return held;
}

void RunPending() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::thread::id GuiThread() {
    return guiThread;
}

void SetGuiThread(std::thread::id id) {
    guiThread = id;
}

} // namespace mainloop
