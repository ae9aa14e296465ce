/*
 * Routes the session-ending signals to a window's close command through GLib Unix signal sources.
 * Each source carries the window's serial, not its pointer, so the callback looks the window up
 * again and skips one that is gone. The destructor removes every source the constructor added.
 */
#include "framework/gtk/sessionend.h"

#include "framework/gtk/windowsignals.h"

#include <glib-unix.h>

#include <csignal>

namespace {

constexpr int sessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool IsIgnored(int signalNumber) {
    // Passing nullptr as the new action only reads the current disposition; a failed query counts
    // as not ignored, so that signal still gets a source.
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

gboolean OnSessionEnd(gpointer data) {
    if (HWND window = windowregistry::FindBySerialData(data)) {
        windowsignals::SysCommand(window, SC_CLOSE);
    }
    // A window whose handlers kept it open is asked again at the next signal.
    return G_SOURCE_CONTINUE;
}

} // namespace

CloseOnSessionEnd::CloseOnSessionEnd(HWND window) {
    for (const int signalNumber : sessionEndSignals) {
        if (!IsIgnored(signalNumber)) {
            m_sources.push_back(g_unix_signal_add(signalNumber, OnSessionEnd,
                                                  windowregistry::SerialData(window->serial)));
        }
    }
}

CloseOnSessionEnd::~CloseOnSessionEnd() {
    for (const guint source : m_sources) {
        g_source_remove(source);
    }
}
