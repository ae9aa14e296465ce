// The waitable signal is a manual-reset event object of the system.
#include "framework/base/backend.h"

#include <windows.h>

namespace platform {

struct WaitableSignal {
    HANDLE event;
};

WaitableSignal* CreateWaitableSignal() {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event != nullptr ? new WaitableSignal{event} : nullptr;
}

void DestroyWaitableSignal(WaitableSignal* signal) {
    CloseHandle(signal->event);
    delete signal;
}

void SetWaitableSignal(WaitableSignal* signal) {
    SetEvent(signal->event);
}

void ResetWaitableSignal(WaitableSignal* signal) {
    ResetEvent(signal->event);
}

bool WaitForWaitableSignal(WaitableSignal* signal, std::int64_t milliseconds) {
    // INFINITE is the largest count: a longer wait is as good as one without end.
    const DWORD wait = milliseconds < INFINITE ? static_cast<DWORD>(milliseconds) : INFINITE - 1;
    return WaitForSingleObject(signal->event, wait) == WAIT_OBJECT_0;
}

} // namespace platform
