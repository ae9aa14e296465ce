// Window placement through the platform, in plain types (see native.h): the records are the
// platform's WINDOWPLACEMENT, whose layout the framework's record shares.
#pragma once

#include "framework/win32/native.h"

namespace native {

bool GetPlacement(Window window, void* placement);
// Moves a normal rectangle whose title bar is off every monitor's work area just inside the
// nearest one first.
bool SetPlacement(Window window, const void* placement);

} // namespace native
