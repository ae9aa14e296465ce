// The path of the running program.
#pragma once

#include "framework/base/wintypes.h"

#include <string>
#include <vector>

// A loaded module of the process; nullptr stands for the program itself, the only module the
// layer knows.
struct HINSTANCE__;
using HMODULE = HINSTANCE__*;

// Copies the program's full path into `buffer`, cut to size - 1 bytes and terminated. Returns
// the length copied; `size` when the path had to be cut; 0 on failure, leaving the buffer alone.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);

// The folders the system installs programs into (on Windows the Program Files folders); none on
// systems that have no such folder.
std::vector<std::string> SystemProgramFolders();
