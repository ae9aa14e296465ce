// Fonts: the logical description of a font (LOGFONT), font objects made from one, and CFont,
// which owns one font object. A font object is a plain record; the desktop layer turns it into
// the toolkit's font when it measures or draws text.
#pragma once

#include "framework/base/wintypes.h"

inline constexpr int LF_FACESIZE = platform::faceNameSize;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

using LOGFONT = platform::LogFont;

struct HFONT__;
using HFONT = HFONT__*;

// A new font object, owned by the caller (DeleteObject); nullptr for a null description.
HFONT CreateFontIndirect(const LOGFONT* logFont);
// FALSE, doing nothing, for nullptr and for the shared default font.
BOOL DeleteObject(HFONT font);
// Copies the font's description; FALSE for nullptr.
BOOL GetLogFont(HFONT font, LOGFONT* logFont);
// The font of controls that were given none: shared and never deleted.
HFONT GetDefaultGuiFont();

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(); }

    // FALSE when this object already holds a font or the description is null.
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // Deletes the font held, if any.
    BOOL DeleteObject();
    BOOL GetLogFont(LOGFONT* logFont) const;

    HFONT GetSafeHandle() const { return m_hObject; }
    operator HFONT() const { return m_hObject; }

    HFONT m_hObject = nullptr;
};
