// Pixels written straight into the X drawable behind a cairo context, with a plain PutImage.
// Cairo hands images to an X server through shared memory and then waits for the server's
// completion event: for the small blocks of an animation frame that round trip costs the GUI
// thread one more wake-up per frame, and the server one more event, for no gain.
#pragma once

#include <cairo.h>

#include <cstdint>

// Writes the `width` x `height` block of 0x00RRGGBB pixels at `pixels` (rows `stride` bytes
// apart) to (x, y) in `context`'s user space, within the context's clip. False, with nothing
// written, where this cannot be done exactly: the target is no 24-bit X drawable, the context
// scales or rotates, the clip is no set of whole-pixel rectangles, or the block is too big to be
// worth sending through the connection. The caller then paints through cairo.
// Whether a drawable of `depth` and a visual of these masks stores pixels as 0x00RRGGBB does,
// with no alpha to set: then our pixels go to it as they are.
bool StoresOurPixels(int depth, unsigned long redMask, unsigned long greenMask,
                     unsigned long blueMask);

bool PutPixelsToXDrawable(cairo_t* context, int x, int y, int width, int height,
                          const std::uint32_t* pixels, int stride);
