// The waitable signal is an eventfd: set, it stays readable until it is read empty, so a wait is
// one poll on it, with the time-out.
#include "framework/base/backend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>

namespace platform {

struct WaitableSignal {
    int descriptor;
};

WaitableSignal* CreateWaitableSignal() {
    const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor >= 0 ? new WaitableSignal{descriptor} : nullptr;
}

void DestroyWaitableSignal(WaitableSignal* signal) {
    close(signal->descriptor);
    delete signal;
}

void SetWaitableSignal(WaitableSignal* signal) {
    const std::uint64_t one = 1;
    // Fails only when the count would overflow, which leaves it set all the same.
    [[maybe_unused]] const ssize_t written = write(signal->descriptor, &one, sizeof one);
}

void ResetWaitableSignal(WaitableSignal* signal) {
    std::uint64_t count = 0;
    // Reading takes the whole count; an empty one fails with EAGAIN, as it should.
    [[maybe_unused]] const ssize_t read = ::read(signal->descriptor, &count, sizeof count);
}

bool WaitForWaitableSignal(WaitableSignal* signal, std::int64_t milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::int64_t left = milliseconds;
    for (;;) {
        pollfd watched{signal->descriptor, POLLIN, 0};
        const int ready =
            poll(&watched, 1, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        // Interrupted by a signal handler, or a wait longer than one poll takes: what is left.
        left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
    }
}

} // namespace platform
