// The size a picture's own header declares, read before the system's decoder sees the bytes:
// the system's decoders of these formats make every pixel before they tell the size.
#pragma once

#include "framework/graphics/picturebackend.h"

#include <cstddef>
#include <optional>

// The least a picture of the bytes holds once decoded: a GIF's first image as indices with the
// colour table it uses, a PNG, JPEG or BMP picture in four bytes a pixel. Nothing for another
// format, a header that breaks off or one that declares no pixels.
std::optional<platform::PictureShape> DeclaredPictureShape(const void* bytes, std::size_t size);
