// Which object is attached to each window of the layer, and the serial numbers by which other
// threads reach a window without holding its handle. Private to the core.
#pragma once

#include "framework/windowing/window.h"

#include <cstdint>
#include <functional>

namespace windowobjects {

// Attaches `owner` to `window` under a new serial, never reused.
std::uint64_t Attach(HWND window, CWnd* owner);
// The object attached to `window`, or nullptr.
CWnd* OwnerOf(HWND window);
// Forgets the window's object and serial; returns the object that was attached, if any.
CWnd* Forget(HWND window);
// From any thread: runs `action` with the window of `serial` while that window cannot go away
// (its backend forgets it here before it lets it go); does nothing once it is gone.
void WithWindow(std::uint64_t serial, const std::function<void(HWND)>& action);

} // namespace windowobjects
