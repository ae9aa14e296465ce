// The picture loader's policy: which loads are refused, how much a picture may hold, and which
// kind of picture keeps what the platform decoded.
#include "framework/graphics/picture.h"

#include "framework/graphics/indexedpicture.h"
#include "framework/graphics/picturebackend.h"
#include "framework/graphics/rgbapicture.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace {

std::size_t PixelsOf(const platform::PictureShape& shape) {
    return static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
}

// What a picture of that shape holds, once admitted.
std::size_t HeldBytes(const platform::PictureShape& shape) {
    return shape.form == platform::PixelForm::indexed
               ? IndexedPictureBytes(PixelsOf(shape), shape.colorCount)
               : RgbaPictureBytes(PixelsOf(shape));
}

// Whether a picture of that shape may be made: it has pixels, no more than maxPicturePixels,
// and holds no more than `maxBytes`, with what the caller holds beside it.
bool Admits(const platform::PictureShape& shape, std::size_t maxBytes,
            const BytesBesidePicture& beside) {
    if (shape.width <= 0 || shape.height <= 0 || PixelsOf(shape) > maxPicturePixels ||
        HeldBytes(shape) > maxBytes) {
        return false;
    }
    return !beside || beside(PixelsToHimetric(shape.width), PixelsToHimetric(shape.height)) <=
                          maxBytes - HeldBytes(shape);
}

platform::PictureShape ShapeOf(const platform::IndexedPixels& pixels) {
    return {platform::PixelForm::indexed, pixels.width, pixels.height, pixels.colors.size()};
}

platform::PictureShape ShapeOf(const platform::RgbaPixels& pixels) {
    return {platform::PixelForm::rgba, pixels.width, pixels.height, 0};
}

// The decoded pixels as a picture, held to the limits as made, whatever size the decoder asked
// about.
template <typename Pixels>
HRESULT Keep(Pixels& pixels, std::size_t maxBytes, const BytesBesidePicture& beside,
             IPicture** picture, std::size_t& heldBytes) {
    const platform::PictureShape shape = ShapeOf(pixels);
    if (!Admits(shape, maxBytes, beside)) {
        return E_OUTOFMEMORY;
    }
    IPicture* made = MakePicture(std::move(pixels));
    if (made == nullptr) {
        return E_OUTOFMEMORY;
    }
    *picture = made;
    heldBytes = HeldBytes(shape);
    return S_OK;
}

} // namespace

HRESULT OleLoadPicture(const void* bytes, std::size_t size, IPicture** picture) {
    std::size_t heldBytes = 0;
    return OleLoadPictureWithin(bytes, size, maxPictureHeldBytes, picture, heldBytes);
}

HRESULT OleLoadPictureWithin(const void* bytes, std::size_t size, std::size_t maxBytes,
                             IPicture** picture, std::size_t& heldBytes,
                             const BytesBesidePicture& beside) {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = nullptr;
    heldBytes = 0;
    if (bytes == nullptr || size == 0) {
        return CTL_E_INVALIDPICTURE;
    }
    // A caller's budget may lower the bound, never raise it.
    const std::size_t limit = std::min(maxBytes, maxPictureHeldBytes);
    platform::DecodedPixels decoded;
    switch (platform::DecodePicture(
        bytes, size,
        [limit, &beside](const platform::PictureShape& shape) {
            return Admits(shape, limit, beside);
        },
        decoded)) {
    case platform::DecodeOutcome::decoded:
        break;
    case platform::DecodeOutcome::tooLarge:
        return E_OUTOFMEMORY;
    case platform::DecodeOutcome::notAPicture:
        return CTL_E_INVALIDPICTURE;
    }
    if (auto* indexed = std::get_if<platform::IndexedPixels>(&decoded)) {
        return Keep(*indexed, limit, beside, picture, heldBytes);
    }
    if (auto* rgba = std::get_if<platform::RgbaPixels>(&decoded)) {
        return Keep(*rgba, limit, beside, picture, heldBytes);
    }
    return CTL_E_INVALIDPICTURE;
}

std::size_t AllocationOverhead() {
    return platform::AllocatorBlockOverhead();
}
