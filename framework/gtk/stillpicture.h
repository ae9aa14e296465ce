// The still-picture decoder of the Linux backend, over gdk-pixbuf: every format it reads, as
// four bytes a pixel.
#pragma once

#include "framework/graphics/picturebackend.h"

#include <cstddef>

// platform::DecodePicture for any format gdk-pixbuf reads: its first image, straight-alpha RGBA.
platform::DecodeOutcome DecodeStillPicture(const void* bytes, std::size_t size,
                                           const platform::PictureAdmission& admits,
                                           platform::DecodedPixels& decoded);
