// The desktop's services through the platform, in plain types (see native.h): colours, metrics,
// message boxes, the shell, the registry, cursors and the executable's resources.
#pragma once

#include "framework/win32/native.h"

#include <cstdint>
#include <string>

namespace native {

std::uint32_t GetSysColor(int index);
int GetSystemMetrics(int index);
int GetDisplayPixelsPerInch();
// Returns the button pressed (IDOK), or 0 when the box could not be shown.
int ShowMessageBox(const std::string& text, const std::string& title, unsigned type);
std::uintptr_t OpenWithShell(Window owner, const char* verb, const char* file,
                             const char* parameters, const char* directory, int showCommand);

// The registry; keys are the platform's, passed as numbers.
long RegOpenForReading(std::uintptr_t root, const char* subKey, std::uintptr_t* result);
long RegQueryDefault(std::uintptr_t key, const char* subKey, char* value, long* size);
long RegCloseKey(std::uintptr_t key);

// The system's cursor for a theme name ("pointer" is the hand over links), or nullptr.
Icon LoadSystemCursor(const std::string& name);
bool DestroyCursor(Icon cursor);
Icon SetCursor(Icon cursor);
bool GetCursorPos(int& x, int& y);

// A resource of the executable, with a type and name as the platform takes them (a number
// below 65536 in the place of a pointer, or a text).
void* FindAppResource(const char* name, const char* type);
const void* ResourceBytes(void* resource, std::size_t& size);

} // namespace native
