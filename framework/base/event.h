// A manual-reset event: once set it stays set, waking every waiter, until it is reset.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class CManualResetEvent {
public:
    CManualResetEvent() = default;
    CManualResetEvent(const CManualResetEvent&) = delete;
    CManualResetEvent& operator=(const CManualResetEvent&) = delete;

    void Set();
    void Reset();
    // Waits until the event is set or `timeout` has passed; true when it is set.
    bool Wait(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};
