#include "framework/gtk/windowrecord.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {
std::uint64_t lastSerial = 0;
std::unordered_map<std::uint64_t, HWND> liveWindows;

struct WindowAction {
    std::uint64_t serial;
    std::function<void(HWND)> action;
};

// Requests from any thread, run on the GUI thread in the order they came, by a source of the
// main loop of its own with a descriptor of its own. The asking thread (an animation's, once a
// frame) takes only this queue's lock and writes the descriptor once, and only when the queue
// was empty: adding an idle source took the main loop's lock instead, which the GUI thread,
// woken by that very addition, then had to wait for.
class ActionQueue {
public:
    static ActionQueue& Instance() {
        // Made on first use, from whichever thread asks first, and kept for the process.
        static ActionQueue* queue = new ActionQueue;
        return *queue;
    }

    void Push(WindowAction request) {
        bool wasEmpty = false;
        {
            const std::scoped_lock lock(m_mutex);
            wasEmpty = m_requests.empty();
            m_requests.push_back(std::move(request));
        }
        if (wasEmpty) {
            Wake();
        }
    }

private:
    ActionQueue() : m_wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        static GSourceFuncs functions{nullptr, nullptr, Dispatch, nullptr, nullptr, nullptr};
        GSource* source = g_source_new(&functions, sizeof(GSource));
        g_source_add_unix_fd(source, m_wakeUp, G_IO_IN);
        g_source_set_can_recurse(source, TRUE);
        g_source_attach(source, nullptr);
        g_source_unref(source);
    }

    static gboolean Dispatch(GSource*, GSourceFunc, gpointer) {
        // Through Instance, not the source's data: the queue may have been made on another
        // thread, and its guard tells the thread sanitizer so, which cannot see inside GLib.
        Instance().RunAll();
        return G_SOURCE_CONTINUE;
    }

    void RunAll() {
        // Read before the queue is looked at: a request added after the last look writes again.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_wakeUp, &count, sizeof count);
        for (;;) {
            WindowAction request;
            bool more = false;
            {
                const std::scoped_lock lock(m_mutex);
                if (m_requests.empty()) {
                    return;
                }
                request = std::move(m_requests.front());
                m_requests.pop_front();
                more = !m_requests.empty();
            }
            // A request that runs a loop of its own (a modal dialog) does not hold up those
            // behind it: that loop runs them.
            if (more) {
                Wake();
            }
            if (HWND window = windowregistry::FindBySerial(request.serial)) {
                request.action(window);
            }
        }
    }

    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wakeUp, &one, sizeof one);
    }

    const int m_wakeUp;
    std::mutex m_mutex;
    std::deque<WindowAction> m_requests;
};
} // namespace

namespace windowregistry {

HWND Create(GtkWidget* widget) {
    auto* window = new HWND__;
    window->serial = ++lastSerial;
    window->widget = widget;
    liveWindows.emplace(window->serial, window);
    return window;
}

void Forget(HWND window) {
    liveWindows.erase(window->serial);
    delete window;
}

bool IsLive(HWND window) {
    if (window == nullptr) {
        return false;
    }
    // Compare addresses only: a stale handle must not be read.
    for (const auto& [serial, live] : liveWindows) {
        if (live == window) {
            return true;
        }
    }
    return false;
}

HWND FindBySerial(std::uint64_t serial) {
    const auto entry = liveWindows.find(serial);
    return entry != liveWindows.end() ? entry->second : nullptr;
}

HWND FindByWidget(GtkWidget* widget) {
    for (const auto& [serial, window] : liveWindows) {
        if (window->widget == widget) {
            return window;
        }
    }
    return nullptr;
}

gpointer SerialData(std::uint64_t serial) {
    return reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(serial));
}

HWND FindBySerialData(gpointer data) {
    return FindBySerial(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data)));
}

void RunOnWindow(std::uint64_t serial, std::function<void(HWND)> action) {
    ActionQueue::Instance().Push({serial, std::move(action)});
}

} // namespace windowregistry
