// The layer keeps text in UTF-8; Windows' own functions take UTF-16. Only win32/ sources use this.
#pragma once

#include <string>
#include <string_view>

// Each gives an empty text for input that is not valid in its encoding.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// Text in the ANSI code page, as the C run-time's narrow answers come.
std::wstring WideFromCodePage(std::string_view text);
