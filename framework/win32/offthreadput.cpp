// Windows paints a window only inside its paint message, which its own thread handles: the
// animation thread asks for a repaint of the changed box instead, and there is never a target.
#include "framework/graphics/backend.h"

namespace platform {

std::uint64_t PutTargetOfPaintedWindow(HWND__*) {
    return 0;
}

void FinishPaintOnDisplay(HWND__*) {}

PutConnection* OpenPutConnection(HWND__*) {
    return nullptr;
}

bool PutOverConnection(PutConnection*, std::uint64_t, int, int, int, int, const std::uint32_t*,
                       int) {
    return false;
}

void ClosePutConnection(PutConnection*) {}

} // namespace platform
