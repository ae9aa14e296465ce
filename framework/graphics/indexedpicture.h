// Pictures kept in the indexed form: one byte a pixel, and a colour map shared by every picture
// that has the same one, so that an animation's frames cost little more than their indices.
#pragma once

#include "framework/graphics/picture.h"
#include "framework/graphics/picturebackend.h"

#include <cstddef>

// What an indexed picture of `pixels` pixels and a colour map of `colorCount` entries holds.
std::size_t IndexedPictureBytes(std::size_t pixels, std::size_t colorCount);

// A picture of the pixels, which it takes over; nullptr when memory runs out.
IPicture* MakePicture(platform::IndexedPixels&& pixels);
