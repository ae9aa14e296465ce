// What a backend supplies to the base (event.h): the system's waitable signal behind the
// manual-reset event. A thread that waits on it sleeps in one call of the system until the
// signal is set or the time runs out, with no lock taken around the sleep.
#pragma once

#include <cstdint>

namespace platform {

// Opaque to the core.
struct WaitableSignal;

// A new signal, not set; nullptr when the system cannot make one.
WaitableSignal* CreateWaitableSignal();
void DestroyWaitableSignal(WaitableSignal* signal);
// Set stays set, for every waiter, until Reset.
void SetWaitableSignal(WaitableSignal* signal);
void ResetWaitableSignal(WaitableSignal* signal);
// Waits until the signal is set or `milliseconds` (not negative) have passed; true when it is
// set.
bool WaitForWaitableSignal(WaitableSignal* signal, std::int64_t milliseconds);

} // namespace platform
