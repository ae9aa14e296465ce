// Text on its way from the layer's callers to the toolkit, which takes only valid UTF-8 (the
// layer's narrow strings are UTF-8): bytes that do not read as UTF-8, such as text in another
// code page, become U+FFFD once, where the text enters the layer, rather than a warning at
// every use and an empty text.
#pragma once

#include "framework/base/cstring.h"

namespace toolkittext {

// `text` (nullptr: empty) with each unreadable sequence replaced by U+FFFD.
CString Readable(const char* text);

} // namespace toolkittext
