// The platform's own side of the window-message tests: a window class of the test's own and what
// the platform says of a window while it goes, asked without the layer.
#pragma once

#include <cstdint>

struct HWND__;

namespace windowmessagesoracle {

// The number the platform gives the message registered under `name`.
unsigned RegisteredMessage(const char* name);

// A child of `parent` whose procedure, the platform's and no object's, answers `message` with
// `answer` and everything else with the default processing.
HWND__* MakeAnsweringChild(HWND__* parent, unsigned message, std::intptr_t answer);

std::intptr_t Send(HWND__* window, unsigned message);

bool HasProperty(HWND__* window, const char* name);

// From now on, notes whether `window` still holds the property `name` once its procedure has
// handled WM_NCDESTROY, the last message it gets.
void WatchLastMessage(HWND__* window, const char* name);
// What the watch saw: 1 the property was still there, 0 it was gone, -1 the watch saw no end.
int PropertyLeftAtEnd();

} // namespace windowmessagesoracle
