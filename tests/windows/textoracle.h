// What the platform itself holds as a window's text, in its wide form, for tests of the layer's
// text; the layer's own answer is not asked.
#pragma once

#include <string>

struct HWND__;

namespace textoracle {

std::wstring WindowText(HWND__* window);

} // namespace textoracle
