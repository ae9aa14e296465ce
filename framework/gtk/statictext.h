// The default painting of a static text control: its window text in one line, aligned by its
// style, in its font and in the colours its CtlColor chose.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace statictext {

// Paints the text of a static text control that has one; false, painting nothing, for any other
// window.
bool Paint(HWND window);

} // namespace statictext
