// Which object each window of the layer has, and the serial numbers by which other threads
// reach a window without holding its handle.
#pragma once

#include "framework/windowing/window.h"

#include <cstdint>
#include <functional>

namespace windowregistry {

// Attaches `owner` to `window` under a new serial, never reused.
std::uint64_t Attach(HWND window, CWnd* owner);
// Forgets the window; its serial is never found again.
void Forget(HWND window);
CWnd* OwnerOf(HWND window);
// From any thread: runs `action` with the window of `serial` while that window cannot go away;
// does nothing once it is gone.
void WithWindow(std::uint64_t serial, const std::function<void(HWND)>& action);

} // namespace windowregistry
