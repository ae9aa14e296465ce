// The description the platform makes a font from, for a font object of the layer.
#pragma once

#include "framework/graphics/font.h"

// The font's LOGFONT in `storage`, or nullptr for the default font of controls (and for
// nullptr), which the platform has as a stock object.
inline const LOGFONT* NativeFontDescription(HFONT font, LOGFONT& storage) {
    if (font == nullptr || font == GetDefaultGuiFont() || !GetLogFont(font, &storage)) {
        return nullptr;
    }
    return &storage;
}
