#include "framework/gtk/windowrecord.h"

#include <unordered_map>

namespace {
std::uint64_t lastSerial = 0;
std::unordered_map<std::uint64_t, HWND> liveWindows;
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

gpointer SerialData(std::uint64_t serial) {
    return reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(serial));
}

HWND FindBySerialData(gpointer data) {
    return FindBySerial(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data)));
}

} // namespace windowregistry
