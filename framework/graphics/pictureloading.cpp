#include "framework/graphics/picture.h"
#include "framework/graphics/pictureraster.h"

#include <algorithm>

HRESULT OleLoadPicture(const void* bytes, std::size_t size, IPicture** picture) {
    std::size_t heldBytes = 0;
    return OleLoadPictureWithin(bytes, size, maxPictureHeldBytes, picture, heldBytes);
}

HRESULT OleLoadPictureWithin(const void* bytes, std::size_t size, std::size_t maxBytes,
                             IPicture** picture, std::size_t& heldBytes) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    heldBytes = 0;
    if (bytes == nullptr || size == 0) {
        return CTL_E_INVALIDPICTURE;
    }
    // A caller's budget may lower the bound, never raise it.
    return DecodePictureWithin(bytes, size, std::min(maxBytes, maxPictureHeldBytes), picture,
                               heldBytes);
}
