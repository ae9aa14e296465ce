// Helpers shared by the picture tests: decoding built streams and reading surfaces.
#pragma once

#include "framework/graphics/picture.h"
#include "framework/graphics/surface.h"
#include "picture/framelist.h"
#include "tests/picture/gifbuilder.h"
#include "tests/support/temporaryfolder.h"

#include <filesystem>
#include <limits>
#include <string>

// A budget that refuses no picture.
inline constexpr PictureBudget generous{std::numeric_limits<std::size_t>::max()};

inline Bytes FileBytes(const std::filesystem::path& path) {
    const std::string text = testsupport::ReadBytes(path);
    return Bytes(text.begin(), text.end());
}

// The picture the loader makes of `bytes`, or an empty pointer.
inline PicturePtr LoadPictureOf(const Bytes& bytes) {
    IPicture* picture = nullptr;
    if (OleLoadPicture(bytes.data(), bytes.size(), &picture) != S_OK) {
        return nullptr;
    }
    return PicturePtr(picture);
}

// Renders the whole picture upright into (x, y, cx, cy).
inline HRESULT RenderWhole(IPicture& picture, Surface& target, int x, int y, int cx, int cy) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture.get_Width(&width);
    picture.get_Height(&height);
    return picture.Render(target, x, y, cx, cy, 0, height, width, -height, nullptr);
}

inline Surface Filled(int width, int height, COLORREF color) {
    Surface surface(width, height);
    surface.FillRect({0, 0, width, height}, color);
    return surface;
}

inline COLORREF ColorOf(Rgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}
