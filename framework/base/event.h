// A manual-reset event: once set it stays set, waking every waiter, until it is reset. A wait
// is one sleep in the system, woken by the set or the time-out: an animation thread that waits
// out each frame's delay on its stop event pays one system call a frame for it.
#pragma once

#include <chrono>

namespace platform {
struct WaitableSignal;
}

class CManualResetEvent {
public:
    // Throws std::system_error when the system has no signal left to give.
    CManualResetEvent();
    ~CManualResetEvent();
    CManualResetEvent(const CManualResetEvent&) = delete;
    CManualResetEvent& operator=(const CManualResetEvent&) = delete;

    void Set();
    void Reset();
    // Waits until the event is set or `timeout` has passed; true when it is set.
    bool Wait(std::chrono::milliseconds timeout);

private:
    platform::WaitableSignal* m_signal;
};
