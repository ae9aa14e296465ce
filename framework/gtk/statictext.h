// The default painting of a static control: a text control's window text in one line, aligned
// by its style, in its font and in the colours its CtlColor chose; a black frame's outline.
#pragma once

#include "framework/gtk/windowrecord.h"

namespace statictext {

// Paints the window as a static control of its style would; nothing for any other window.
void Paint(HWND window);

} // namespace statictext
