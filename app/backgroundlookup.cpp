#include "app/backgroundlookup.h"

#include <system_error>
#include <thread>
#include <utility>

BOOL BackgroundLookup::Start(const CMessageTarget& target, UINT message) {
    if (m_bRunning) {
        return FALSE;
    }
    try {
        // The thread owns copies of all it uses, so it may outlive this object and the window.
        std::thread([check = m_check, target, message] {
            target.Post(message, check() ? 1 : 0);
        }).detach();
    } catch (const std::system_error&) {
        // No thread now: the next timer tick tries again.
        return FALSE;
    }
    m_bRunning = true;
    return TRUE;
}

BOOL BackgroundLookup::Request(const CMessageTarget& target, UINT message) {
    if (m_bRunning) {
        m_waiting = Destination{target, message};
        return FALSE;
    }
    return Start(target, message);
}

void BackgroundLookup::Finished() {
    m_bRunning = false;
    if (const std::optional<Destination> waiting = std::exchange(m_waiting, std::nullopt)) {
        Start(waiting->target, waiting->message);
    }
}
