/*
 * Font objects are heap records holding a LOGFONT and a shared flag. CreateFontIndirect allocates
 * one, and DeleteObject frees it unless it is shared. GetDefaultGuiFont returns one static shared
 * record that DeleteObject refuses. CFont holds one handle and deletes it in its destructor.
 */
#include "framework/graphics/font.h"

#include <cstring>

struct HFONT__ {
    LOGFONT description;
    // True only for the static default font, so it is never deleted.
    bool shared;
};

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (logFont == nullptr) {
        return nullptr;
    }
    auto* font = new HFONT__{*logFont, false};
    // A face name that fills its field has no terminator of its own.
    font->description.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

BOOL DeleteObject(HFONT font) {
    if (font == nullptr || font->shared) {
        return FALSE;
    }
    delete font;
    return TRUE;
}

BOOL GetLogFont(HFONT font, LOGFONT* logFont) {
    if (font == nullptr || logFont == nullptr) {
        return FALSE;
    }
    *logFont = font->description;
    return TRUE;
}

HFONT GetDefaultGuiFont() {
    // 8 points at 96 dots per inch in the desktop's sans-serif face, as dialogs use.
    static HFONT__ font = [] {
        HFONT__ record{};
        record.description.lfHeight = -11;
        record.description.lfWeight = FW_NORMAL;
        std::strcpy(record.description.lfFaceName, "Sans");
        record.shared = true;
        return record;
    }();
    return &font;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (m_hObject != nullptr) {
        return FALSE;
    }
    m_hObject = ::CreateFontIndirect(logFont);
    return m_hObject != nullptr ? TRUE : FALSE;
}

BOOL CFont::DeleteObject() {
    // The handle is cleared whatever the result, so a second call or the destructor returns FALSE
    // instead of deleting again.
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const {
    return ::GetLogFont(m_hObject, logFont);
}
