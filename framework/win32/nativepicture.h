// The system's picture decoder (OleLoadPicture), in plain types (see native.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace native {

// A picture's pixels, 0x00RRGGBB top row first, and which of them are opaque.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<bool> opaque;
};

// Decodes the picture in `bytes` through OleLoadPicture. Returns the platform's result: a
// failure for bytes that are no picture, and E_OUTOFMEMORY, before any pixels are made, for a
// picture larger than `maxPixels`.
long DecodePicture(const void* bytes, std::size_t size, std::size_t maxPixels,
                   DecodedPicture& decoded);

} // namespace native
