#include "framework/base/event.h"

void CManualResetEvent::Set() {
    {
        const std::scoped_lock lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void CManualResetEvent::Reset() {
    const std::scoped_lock lock(m_mutex);
    m_set = false;
}

bool CManualResetEvent::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_set; });
}
