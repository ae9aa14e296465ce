// libFuzzer target: the settings file. Any bytes decode (8-bit, UTF-8 or UTF-16 with a mark)
// and encode back to themselves; a storable entry set into the text reads back as written,
// also after the text is encoded in the file's own encoding and read again; every line the
// change does not touch stays byte for byte; and another key reads as it did before.
#include "framework/files/inifile.h"
#include "framework/files/inifileencoding.h"
#include "fuzz/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// At most one line of `before` is missing from `after`: the lines before and after the change
// are the same lines in the same order.
void RequireOneLineTouched(std::string_view before, std::string_view after) {
    const std::vector<std::string_view> old = LinesOf(before);
    const std::vector<std::string_view> now = LinesOf(after);
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    Require(old.size() - head - tail <= 1);
}

bool SameName(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t at = 0; at < left.size(); ++at) {
        const auto lower = [](char ch) {
            return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
        };
        if (lower(left[at]) != lower(right[at])) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindCopy(const CIniDocument& document, std::string_view section,
                                    std::string_view key) {
    const std::optional<std::string_view> value = document.Find(section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(48);
    const std::string otherKey = input.ConsumeRandomLengthString(24);
    const std::string file = input.ConsumeRemainingBytesAsString();

    const IniFileText decoded = DecodeIniFile(file);
    const std::optional<std::string> unchanged = EncodeIniFile(decoded);
    Require(unchanged == file);

    CIniDocument document(decoded.text);
    ParseProfileInt(document.Find(section, key).value_or(""), 7);
    const std::optional<std::string> otherBefore = FindCopy(document, section, otherKey);
    const bool storable = CIniDocument::IsStorable(section, key, value);
    Require(document.Set(section, key, value) == storable);
    if (!storable) {
        Require(document.Bytes() == decoded.text);
        return 0;
    }
    Require(document.Find(section, key) == value);
    RequireOneLineTouched(decoded.text, document.Bytes());
    if (!SameName(key, otherKey)) {
        Require(FindCopy(document, section, otherKey) == otherBefore);
    }

    IniFileText written = decoded;
    written.text = document.Bytes();
    const std::optional<std::string> bytes = EncodeIniFile(written);
    if (!bytes) {
        // Only UTF-16 cannot carry every byte sequence.
        Require(decoded.encoding == IniFileEncoding::utf16LittleEndian ||
                decoded.encoding == IniFileEncoding::utf16BigEndian);
        return 0;
    }
    const IniFileText reread = DecodeIniFile(*bytes);
    Require(reread.encoding == decoded.encoding && reread.text == written.text);
    const CIniDocument rereadDocument(reread.text);
    Require(rereadDocument.Find(section, key) == value);
    return 0;
}
