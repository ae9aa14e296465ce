// What the desktop says about its display.
#pragma once

// The display's resolution in pixels per logical inch, both ways; 96 when no display is open
// or it does not say.
int GetDisplayPixelsPerInch();
