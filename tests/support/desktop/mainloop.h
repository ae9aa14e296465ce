// Waiting in the tests: the GUI thread runs the main loop until something has happened, never for
// a fixed time, and gives up only at a deadline far beyond what a working desktop needs.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace mainloop {

inline constexpr std::chrono::seconds generousDeadline{20};

// Runs the main loop until `condition` holds; false when the deadline passed first.
bool RunUntil(const std::function<bool()>& condition,
              std::chrono::steady_clock::duration deadline = generousDeadline);

// Runs whatever is ready now, without waiting for more.
void RunPending();

// The thread that runs the main loop and every handler.
std::thread::id GuiThread();
void SetGuiThread(std::thread::id id);

} // namespace mainloop
