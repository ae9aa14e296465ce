#include "framework/graphics/picture.h"
#include "framework/graphics/pictureraster.h"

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
    return DecodePictureWithin(bytes, size, maxBytes, picture, heldBytes);
}
