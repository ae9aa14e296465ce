// The running program's path, from a source that may include <windows.h> to those that include
// the layer's own Windows-named types (the two cannot meet in one file).
#pragma once

#include <string>

// The full path in UTF-8; empty when the system does not tell it.
std::string RunningProgramPath();
