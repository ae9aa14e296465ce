/*
 * Wraps one platform waitable signal, created with the event and destroyed with it; Set, Reset and
 * Wait forward to the backend.
 */
#include "framework/base/event.h"

#include "framework/base/backend.h"

#include <algorithm>
#include <system_error>

CManualResetEvent::CManualResetEvent() : m_signal(platform::CreateWaitableSignal()) {
    if (m_signal == nullptr) {
        throw std::system_error(std::make_error_code(std::errc::too_many_files_open),
                                "no waitable signal");
    }
}

CManualResetEvent::~CManualResetEvent() {
    platform::DestroyWaitableSignal(m_signal);
}

void CManualResetEvent::Set() {
    platform::SetWaitableSignal(m_signal);
}

void CManualResetEvent::Reset() {
    platform::ResetWaitableSignal(m_signal);
}

bool CManualResetEvent::Wait(std::chrono::milliseconds timeout) {
    // A negative timeout is clamped to 0, so the wait only checks whether the event is already
    // set.
    return platform::WaitForWaitableSignal(m_signal, std::max<std::int64_t>(timeout.count(), 0));
}
