// The GIF decoder of the Linux backend, over giflib: the first image of a stream, kept as the
// stream holds it, one index a pixel with its colour map.
#pragma once

#include "framework/graphics/picturebackend.h"

#include <cstddef>

// platform::DecodePicture for a GIF stream: the indexed pixels of its first image, with the
// transparency of the graphic control extension before it.
platform::DecodeOutcome DecodeFirstGifImage(const void* bytes, std::size_t size,
                                            const platform::PictureAdmission& admits,
                                            platform::DecodedPixels& decoded);
