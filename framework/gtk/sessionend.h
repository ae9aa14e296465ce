// The ways a desktop ends its programs: SIGTERM when the session ends (log-out, shut-down),
// SIGHUP when the terminal goes, SIGINT with Ctrl+C. By default each ends the process where it
// stands, and what a window saves as it closes is lost; a modal window takes them as its close
// command instead.
#pragma once

#include "framework/gtk/windowrecord.h"

#include <vector>

// While it lives, each of those signals reaches `window` as the close command of its title
// bar: on the GUI thread, from the main loop, never inside a signal handler. A signal the
// process was told to ignore (as nohup does) stays ignored.
class CloseOnSessionEnd {
public:
    explicit CloseOnSessionEnd(HWND window);
    CloseOnSessionEnd(const CloseOnSessionEnd&) = delete;
    CloseOnSessionEnd& operator=(const CloseOnSessionEnd&) = delete;
    // From here on the signals end the process again.
    ~CloseOnSessionEnd();

private:
    std::vector<guint> m_sources;
};
