// Text as the platform itself holds it, in its wide form, for tests of the layer's text: a
// window's, and the default value of a file class; the layer is not asked.
#pragma once

#include <string>

struct HWND__;

namespace textoracle {

std::wstring WindowText(HWND__* window);
// Sets the default value of HKEY_CLASSES_ROOT\`subKey`; false when it cannot.
bool SetClassDefault(const std::wstring& subKey, const std::wstring& value);
void RemoveClass(const std::wstring& subKey);

} // namespace textoracle
