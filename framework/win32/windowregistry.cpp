#include "framework/win32/windowregistry.h"

#include <map>
#include <mutex>

namespace windowregistry {

namespace {

std::mutex mutex;
std::map<HWND, std::pair<CWnd*, std::uint64_t>> windows;
std::map<std::uint64_t, HWND> serials;
std::uint64_t lastSerial = 0;

} // namespace

std::uint64_t Attach(HWND window, CWnd* owner) {
    const std::scoped_lock lock(mutex);
    const std::uint64_t serial = ++lastSerial;
    windows[window] = {owner, serial};
    serials[serial] = window;
    return serial;
}

void Forget(HWND window) {
    const std::scoped_lock lock(mutex);
    if (auto known = windows.find(window); known != windows.end()) {
        serials.erase(known->second.second);
        windows.erase(known);
    }
}

CWnd* OwnerOf(HWND window) {
    const std::scoped_lock lock(mutex);
    const auto known = windows.find(window);
    return known != windows.end() ? known->second.first : nullptr;
}

void WithWindow(std::uint64_t serial, const std::function<void(HWND)>& action) {
    // Held while acting: the GUI thread forgets a window under the same lock before the
    // platform lets its handle go.
    const std::scoped_lock lock(mutex);
    if (auto known = serials.find(serial); known != serials.end()) {
        action(known->second);
    }
}

} // namespace windowregistry
