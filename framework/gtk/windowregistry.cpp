#include "framework/gtk/windowrecord.h"

#include <atomic>
#include <unordered_map>

namespace {
std::uint64_t lastSerial = 0;
std::unordered_map<std::uint64_t, HWND> liveWindows;

// Made on the asking thread, run and freed on the GUI thread.
struct WindowAction {
    std::uint64_t serial;
    std::function<void(HWND)> action;
    // The hand-off already goes through the main context's lock; this states it in a way the
    // thread sanitizer sees, as it does not see inside the toolkit's libraries.
    std::atomic<bool> published{false};
};

gboolean OnWindowAction(gpointer data) {
    const auto* request = static_cast<const WindowAction*>(data);
    if (request->published.load(std::memory_order_acquire)) {
        if (HWND window = windowregistry::FindBySerial(request->serial)) {
            request->action(window);
        }
    }
    return G_SOURCE_REMOVE;
}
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
    auto* request = new WindowAction{serial, std::move(action)};
    request->published.store(true, std::memory_order_release);
    // The default main context is safe to add to from any thread.
    g_idle_add_full(G_PRIORITY_DEFAULT, OnWindowAction, request,
                    [](gpointer data) { delete static_cast<WindowAction*>(data); });
}

} // namespace windowregistry
