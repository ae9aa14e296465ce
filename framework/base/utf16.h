// UTF-16, the text of the platform's own records (dialog templates, settings files that start
// with a byte-order mark), from the layer's UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 code units of `text`, or nothing when it is not UTF-8. A surrogate code point
// encoded on its own is taken as that lone unit: settings files read from UTF-16 keep theirs.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);
