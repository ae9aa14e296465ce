// Windows that another program destroys (a window manager's kill, xdotool windowclose, a raw
// XDestroyWindow). The layer's window goes as if DestroyWindow had run: its handlers see
// OnDestroy, a modal run ends. The toolkit would learn of it only after taking its own window
// for gone, in the middle of whatever it was doing (criticals about its frame clock); so the
// layer destroys its window itself as soon as the news comes, and until then a request about
// the dead X window fails harmlessly, as a call on a window that is gone does on the platform.
#pragma once

namespace outsidedestroy {

// From the first window on: watches for the layer's top-level windows being destroyed, and
// drops BadWindow and BadDrawable errors (every other X error still goes to the toolkit's own
// handler). Idempotent; GUI thread.
void Watch();

} // namespace outsidedestroy
