/*
 * Converts text between UTF-8 or the ANSI code page and UTF-16 by calling the system converter
 * twice: first with no buffer to learn the length, then to fill a string of exactly that length.
 * Input that the strict flags reject measures as zero, so it comes back empty.
 */
#include "framework/win32/widetext.h"

#include <windows.h>

namespace {

std::wstring WideFrom(UINT codePage, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    // A failed measure (0) gives an empty string instead of a negative size.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(text.size()), wide.data(), length);
    }
    return wide;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text) {
    return WideFrom(CP_UTF8, text);
}

std::wstring WideFromCodePage(std::string_view text) {
    return WideFrom(CP_ACP, text);
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    // WC_ERR_INVALID_CHARS makes an unpaired surrogate fail the conversion instead of becoming a
    // replacement character.
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(text.size()), narrow.data(), length, nullptr, nullptr);
    }
    return narrow;
}
