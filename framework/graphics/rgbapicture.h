// Pictures kept in the rgba form: four bytes a pixel, blended onto the target while rendering.
#pragma once

#include "framework/graphics/picture.h"
#include "framework/graphics/picturebackend.h"

#include <cstddef>

// What an rgba picture of `pixels` pixels holds.
std::size_t RgbaPictureBytes(std::size_t pixels);

// A picture of the pixels, which it takes over; nullptr when memory runs out.
IPicture* MakePicture(platform::RgbaPixels&& pixels);
