#include "framework/win32/dialogtemplate.h"

#include "framework/base/utf16.h"
#include "framework/resources/resources.h"

#include <string_view>
#include <utility>

namespace {

void PutDword(std::vector<std::uint16_t>& words, DWORD value) {
    words.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
    words.push_back(static_cast<std::uint16_t>(value >> 16));
}

void PutShort(std::vector<std::uint16_t>& words, int value) {
    words.push_back(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
}

// A zero-terminated text of UTF-16 characters, from the layer's UTF-8.
void PutText(std::vector<std::uint16_t>& words, const char* text) {
    // Text that is not UTF-8 gives an empty one, as everywhere at the platform's edge.
    const std::optional<std::u16string> units = Utf16FromUtf8(text != nullptr ? text : "");
    if (units) {
        words.insert(words.end(), units->begin(), units->end());
    }
    words.push_back(0);
}

// The platform's predefined control classes by atom; any other by name.
void PutClass(std::vector<std::uint16_t>& words, const char* className) {
    constexpr std::pair<std::string_view, std::uint16_t> atoms[] = {
        {"Button", 0x0080}, {"Edit", 0x0081}, {"Static", 0x0082}};
    for (const auto& [name, atom] : atoms) {
        if (className != nullptr && name == className) {
            words.push_back(0xFFFF);
            words.push_back(atom);
            return;
        }
    }
    PutText(words, className);
}

} // namespace

std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& dialog) {
    std::vector<std::uint16_t> words;
    PutDword(words, dialog.style);
    PutDword(words, dialog.extendedStyle);
    words.push_back(static_cast<std::uint16_t>(dialog.items.size()));
    PutShort(words, dialog.x);
    PutShort(words, dialog.y);
    PutShort(words, dialog.width);
    PutShort(words, dialog.height);
    // No menu, the dialog class.
    words.push_back(0);
    words.push_back(0);
    PutText(words, dialog.caption);
    if ((dialog.style & DS_SETFONT) != 0) {
        PutShort(words, dialog.fontPoints);
        PutText(words, dialog.fontName);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        // Each item starts on a DWORD boundary.
        if (words.size() % 2 != 0) {
            words.push_back(0);
        }
        PutDword(words, item.style);
        PutDword(words, 0);
        PutShort(words, item.x);
        PutShort(words, item.y);
        PutShort(words, item.width);
        PutShort(words, item.height);
        words.push_back(static_cast<std::uint16_t>(item.id));
        PutClass(words, item.className);
        PutText(words, item.text);
        // No creation data.
        words.push_back(0);
    }
    return words;
}
