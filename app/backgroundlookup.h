// Runs a blocking check on a helper thread, one at a time, and hands its result to a window on
// the GUI thread, so that a slow resolver never freezes the window.
//
// The helper thread keeps nothing of the window but its message target: closing the window
// while a check runs neither waits for the check nor lets its late result reach anything (the
// posted message is dropped), and the thread ends on its own when the check returns.
#pragma once

#include "framework/windowing/window.h"

#include <functional>
#include <optional>

class BackgroundLookup {
public:
    using Check = std::function<bool()>;

    // `check` runs on the helper threads; it must not touch the window or its object.
    explicit BackgroundLookup(Check check) : m_check(std::move(check)) {}

    // Starts the check unless one still runs. Its result comes as `message` posted to `target`,
    // with wParam 1 (true) or 0 (false); the window then calls Finished. FALSE when a check
    // still runs or no thread could be started.
    BOOL Start(const CMessageTarget& target, UINT message);
    // As Start, but a request made while a check runs is kept, and Finished starts it: as the
    // original platform's pending timer message started the next probe as soon as the window was
    // free. Requests made during one check count as one. TRUE when the check started now.
    BOOL Request(const CMessageTarget& target, UINT message);
    // The result of the running check has arrived; a request kept meanwhile starts now.
    void Finished();
    bool IsRunning() const { return m_bRunning; }

private:
    struct Destination {
        CMessageTarget target;
        UINT message;
    };

    Check m_check;
    // GUI thread only: set by Start, cleared when the result has arrived.
    bool m_bRunning = false;
    // GUI thread only: where the result of the request kept while a check ran goes.
    std::optional<Destination> m_waiting;
};
