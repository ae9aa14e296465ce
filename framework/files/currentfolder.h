// The process's current folder, where files named without a folder are looked up.
#pragma once

#include "framework/base/wintypes.h"

// Copies the current folder's full path into `buffer` (`size` bytes): its length when it fits;
// otherwise the size it needs, terminator included, leaving the buffer alone; 0 on failure.
DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer);
