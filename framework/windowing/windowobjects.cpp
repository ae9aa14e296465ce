/*
 * Keeps, under one mutex, each window's attached object and serial, plus a reverse map from serial
 * to window, so other threads can act on a window by serial alone. Attach fills both maps and
 * Forget empties both; WithWindow holds the lock while acting, so Forget waits until it ends.
 */
#include "framework/windowing/windowobjects.h"

#include <map>
#include <mutex>

namespace windowobjects {

namespace {

struct Attachment {
    CWnd* owner;
    std::uint64_t serial;
};

std::mutex mutex;
std::map<HWND, Attachment> attachments;
std::map<std::uint64_t, HWND> windowsBySerial;
std::uint64_t lastSerial = 0;

} // namespace

std::uint64_t Attach(HWND window, CWnd* owner) {
    const std::scoped_lock lock(mutex);
    // Pre-increment under the lock: the first serial is 1, and each call gets a larger one.
    const std::uint64_t serial = ++lastSerial;
    attachments[window] = {owner, serial};
    windowsBySerial[serial] = window;
    return serial;
}

CWnd* OwnerOf(HWND window) {
    const std::scoped_lock lock(mutex);
    const auto known = attachments.find(window);
    return known != attachments.end() ? known->second.owner : nullptr;
}

CWnd* Forget(HWND window) {
    const std::scoped_lock lock(mutex);
    const auto known = attachments.find(window);
    if (known == attachments.end()) {
        return nullptr;
    }
    CWnd* owner = known->second.owner;
    // The serial is read and erased before erase(known), which invalidates the iterator.
    windowsBySerial.erase(known->second.serial);
    attachments.erase(known);
    return owner;
}

void WithWindow(std::uint64_t serial, const std::function<void(HWND)>& action) {
    // Held while acting: a window is forgotten under the same lock before its backend lets it go.
    const std::scoped_lock lock(mutex);
    if (const auto known = windowsBySerial.find(serial); known != windowsBySerial.end()) {
        action(known->second);
    }
}

} // namespace windowobjects
