// What a backend supplies to the picture loader (picture.h): the decoding of a picture's bytes
// into pixels, and what its allocator keeps beside each block. The core checks a load's
// arguments, decides how much memory a picture may hold, keeps the pixels and renders them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace platform {

// The two forms the core keeps a picture's pixels in.
enum class PixelForm {
    // One byte a pixel, an index into a colour map (a GIF's image, as its stream holds it).
    indexed,
    // Four bytes a pixel: red, green, blue and an alpha that does not scale them.
    rgba,
};

// What a decoder knows of a picture before it makes the pixels.
struct PictureShape {
    PixelForm form;
    std::int32_t width;
    std::int32_t height;
    // Entries of the colour map of an indexed picture; 0 for the other form.
    std::size_t colorCount;
};

// The core's answer to whether a picture of that shape may be made.
using PictureAdmission = std::function<bool(const PictureShape&)>;

// Pixels of the indexed form, top row first.
struct IndexedPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // width x height indices; one at or beyond the colour map's end names no colour.
    std::unique_ptr<std::uint8_t[]> indices;
    // The colour map, 0x00RRGGBB entries, 256 at most.
    std::vector<std::uint32_t> colors;
    // The index that leaves the target as it was, from 0 to 255; -1 when none does.
    std::int32_t transparentIndex = -1;
};

// Pixels of the rgba form, top row first: red, green, blue, alpha (0 clear, 255 opaque).
struct RgbaPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t[]> rgba;
};

using DecodedPixels = std::variant<std::monostate, IndexedPixels, RgbaPixels>;

enum class DecodeOutcome {
    decoded,
    // No picture the platform reads, or one whose data breaks off.
    notAPicture,
    // The admission said no, or memory ran out.
    tooLarge,
};

// Decodes the picture in the `size` bytes at `bytes` (one at least) into `decoded`, in either
// form: a GIF as its first image alone, at the image's own size, with the transparency of the
// graphic control extension before it; any other format the platform reads as a still picture.
// Once the size is known, and before it makes the pixels, asks `admits`, and stops with
// tooLarge on its refusal.
DecodeOutcome DecodePicture(const void* bytes, std::size_t size, const PictureAdmission& admits,
                            DecodedPixels& decoded);

// What the platform's allocator takes for each block it hands out beyond the block's own bytes
// (its record of the block and its rounding up), as held bytes count it.
std::size_t AllocatorBlockOverhead();

} // namespace platform
