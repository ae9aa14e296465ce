#include "framework/files/inifile.h"

#include "framework/base/mbcs.h"
#include "framework/files/backend.h"
#include "framework/files/fileio.h"
#include "framework/files/inifileencoding.h"
#include "framework/files/ownedfile.h"

#include <cstdint>
#include <utility>

namespace {

// ---- Reading lines ----------------------------------------------------------------------------

// A stray CR (a line end of an old Mac editor, or CR CR LF) counts as white space, so that it
// never ends up inside a name or value.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII only: the bytes of other characters are compared as they are, whatever the encoding.
char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameName(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (AsciiLower(left[i]) != AsciiLower(right[i])) {
            return false;
        }
    }
    return true;
}

// One line as offsets into the file's bytes: [begin, contentEnd) is its text and
// [contentEnd, end) its line end: LF, CR LF, or nothing on a last line without one.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

LineSpan LineAt(std::string_view bytes, std::size_t begin) {
    const std::size_t newline = bytes.find('\n', begin);
    if (newline == std::string_view::npos) {
        return {begin, bytes.size(), bytes.size()};
    }
    const bool crlf = newline > begin && bytes[newline - 1] == '\r';
    return {begin, crlf ? newline - 1 : newline, newline + 1};
}

// A file keeps the line end it already uses; a file without any gets the platform's.
std::string_view LineEndOf(std::string_view bytes) {
    const LineSpan first = LineAt(bytes, 0);
    if (first.contentEnd == first.end) {
        return platform::TextLineEnd();
    }
    return first.end - first.contentEnd == 2 ? "\r\n" : "\n";
}

enum class LineKind { other, header, entry };

struct LineMeaning {
    LineKind kind = LineKind::other;
    std::string_view name; // trimmed section or key name
    // The trimmed value of an entry, as offsets into the line's text; both point just past the
    // blanks after "=" when the value is empty, so a new value goes where the old one was.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// What a line says. Anything that is not a header or a key=value line (comments, blank lines,
// garbage, binary data) means nothing. A line with a NUL byte means nothing either: no name or
// value could be handed back through a C string with it intact.
LineMeaning Interpret(std::string_view content) {
    const std::string_view text = Trim(content);
    if (text.empty() || text.front() == ';' || content.find('\0') != std::string_view::npos) {
        return {};
    }
    if (text.front() == '[') {
        // Whatever follows the "]" is ignored, as hand-written files sometimes carry a remark
        // there. "[]" is a header too: it ends the section before it but matches no name.
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        return {LineKind::header, Trim(text.substr(1, close - 1))};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    const std::string_view name = Trim(content.substr(0, equals));
    if (name.empty()) {
        return {};
    }
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    std::size_t valueEnd = content.size();
    while (valueEnd > valueBegin && IsBlank(content[valueEnd - 1])) {
        --valueEnd;
    }
    return {LineKind::entry, name, valueBegin, valueEnd};
}

// Where a key is in the file, or where it would go.
struct KeyPlace {
    bool sectionFound = false;
    bool keyFound = false;
    // With keyFound: the key's value as offsets into the bytes.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    // With sectionFound: the section's last key line, or its header when it has no keys. A new
    // key goes right after it, so that comments and blank lines closing the section stay last.
    LineSpan lastLine;
};

// Only the first section of the name counts, and in it only the first key of the name.
KeyPlace Locate(std::string_view bytes, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const LineSpan line = LineAt(bytes, begin);
        begin = line.end;
        const LineMeaning meaning =
            Interpret(bytes.substr(line.begin, line.contentEnd - line.begin));
        if (meaning.kind == LineKind::header) {
            if (place.sectionFound) {
                break;
            }
            place.sectionFound = !meaning.name.empty() && SameName(meaning.name, section);
            if (place.sectionFound) {
                place.lastLine = line;
            }
        } else if (meaning.kind == LineKind::entry && place.sectionFound) {
            place.lastLine = line;
            if (SameName(meaning.name, key)) {
                place.keyFound = true;
                place.valueBegin = line.begin + meaning.valueBegin;
                place.valueEnd = line.begin + meaning.valueEnd;
                break;
            }
        }
    }
    return place;
}

// ---- Reading values -----------------------------------------------------------------------

// The profile functions drop one pair of matching quotes, single or double, around a value, so
// that a value can keep blanks at its ends.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The platform reads a number from the first 29 characters of a value and ignores the rest.
constexpr std::size_t profileIntTextLength = 29;

// The value of `digit` in `base`, or nothing when it is no digit of that base. Hexadecimal
// digits may be letters of either case.
std::optional<unsigned> DigitValue(char digit, unsigned base) {
    unsigned value = base;
    if (digit >= '0' && digit <= '9') {
        value = static_cast<unsigned>(digit - '0');
    } else if (digit >= 'a' && digit <= 'f') {
        value = static_cast<unsigned>(digit - 'a' + 10);
    } else if (digit >= 'A' && digit <= 'F') {
        value = static_cast<unsigned>(digit - 'A' + 10);
    }
    return value < base ? std::optional<unsigned>(value) : std::nullopt;
}

// The base a number's prefix names ("0x", "0o", "0b", lower case only, as the platform reads
// them), and the prefix's length; decimal without one.
std::pair<unsigned, std::size_t> BaseOf(std::string_view number) {
    if (number.starts_with("0x")) {
        return {16, 2};
    }
    if (number.starts_with("0o")) {
        return {8, 2};
    }
    if (number.starts_with("0b")) {
        return {2, 2};
    }
    return {10, 0};
}

// ---- Writing values -----------------------------------------------------------------------

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsTrimmed(std::string_view text) {
    return Trim(text).size() == text.size();
}

// ---- Files to write -----------------------------------------------------------------------

struct IniFileToWrite {
    std::string target; // behind any symbolic links
    LoadedFile file;
};

enum class Intent { ask, rewrite };

// The file a write would change, as it is now; nothing where no write may change it: a path that
// leads nowhere, a file that cannot be read whole, one that is read-only, or, to rewrite it, one
// whose lock another writer holds. To rewrite it, the lock is held from here on.
std::optional<IniFileToWrite> LoadForWriting(const std::string& path, Intent intent) {
    std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return std::nullopt;
    }
    LoadedFile file = intent == Intent::rewrite ? LoadFileToRewrite(*target, iniFileSizeLimit)
                                                : LoadFile(*target, iniFileSizeLimit);
    if (file.state == FileState::busy) {
        NoteFailedSave(*target, SaveFailure::locked);
        return std::nullopt;
    }
    // Read through the name as well, so that what the system's own protection of links refuses
    // to follow is not written either.
    if (file.state == FileState::unusable || !NameLeadsTo(path, file) ||
        (file.state == FileState::loaded && !IsWritable(*target, file.info))) {
        return std::nullopt;
    }
    return IniFileToWrite{std::move(*target), std::move(file)};
}

} // namespace

std::optional<std::string_view> CIniDocument::Find(std::string_view section,
                                                   std::string_view key) const& {
    const KeyPlace place = Locate(m_bytes, section, key);
    if (!place.keyFound) {
        return std::nullopt;
    }
    return Unquoted(
        std::string_view(m_bytes).substr(place.valueBegin, place.valueEnd - place.valueBegin));
}

bool CIniDocument::IsStorable(std::string_view section, std::string_view key,
                              std::string_view value) {
    const bool sectionOk = !section.empty() && IsTrimmed(section) && !HasLineBreakOrNul(section) &&
                           section.find(']') == std::string_view::npos;
    const bool keyOk = !key.empty() && IsTrimmed(key) && !HasLineBreakOrNul(key) &&
                       key.find('=') == std::string_view::npos && key.front() != ';' &&
                       key.front() != '[';
    const bool valueOk =
        IsTrimmed(value) && Unquoted(value).size() == value.size() && !HasLineBreakOrNul(value);
    return sectionOk && keyOk && valueOk;
}

bool CIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsStorable(section, key, value)) {
        return false;
    }
    const KeyPlace place = Locate(m_bytes, section, key);
    if (place.keyFound) {
        m_bytes.replace(place.valueBegin, place.valueEnd - place.valueBegin, value);
        return true;
    }
    const std::string_view lineEnd = LineEndOf(m_bytes);
    const std::size_t at = place.sectionFound ? place.lastLine.end : m_bytes.size();
    std::string addition;
    // The line we add after may be the last one and lack a line end of its own.
    if (at > 0 && m_bytes[at - 1] != '\n') {
        addition += lineEnd;
    }
    if (!place.sectionFound) {
        addition.append("[").append(section).append("]").append(lineEnd);
    }
    addition.append(key).append("=").append(value).append(lineEnd);
    m_bytes.insert(at, addition);
    return true;
}

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
    const LoadedFile file = LoadFile(path, iniFileSizeLimit);
    if (file.state != FileState::loaded) {
        return std::nullopt;
    }
    const CIniDocument document(DecodeIniFile(file.bytes).text);
    const std::optional<std::string_view> value = document.Find(section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(CutWithoutSplitting(*value, profileStringMaxLength));
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    // Read, changed and written under the file's lock: no other writer of ours comes between.
    const std::optional<IniFileToWrite> toWrite = LoadForWriting(path, Intent::rewrite);
    if (!toWrite) {
        return false;
    }
    const auto& [target, file] = *toWrite;
    // Each run saves, so what one that was killed left beside the file goes with the next.
    RemoveLeftoversBeside(target);
    IniFileText text = DecodeIniFile(file.bytes);
    CIniDocument document(std::move(text.text));
    if (!document.Set(section, key, value)) {
        return false;
    }
    text.text = document.Bytes();
    const std::optional<std::string> bytes = EncodeIniFile(text);
    if (!bytes) {
        return false;
    }
    // A file we would refuse to read back is not written either.
    if (bytes->size() > iniFileSizeLimit) {
        NoteFailedSave(target, SaveFailure::sizeLimit);
        return false;
    }
    SaveFailure failure = SaveFailure::refused;
    if (!SaveFile(target, file, *bytes, &failure)) {
        NoteFailedSave(target, failure);
        return false;
    }
    return true;
}

bool CanWriteIniFile(const std::string& path) {
    const std::optional<IniFileToWrite> toWrite = LoadForWriting(path, Intent::ask);
    return toWrite && CanSaveFile(toWrite->target, toWrite->file);
}

// Step by step as the platform's own profile functions read a number (checked against them), so
// that a hand-written file means the same on both.
int ParseProfileInt(std::string_view text, int defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    text = text.substr(0, profileIntTextLength);
    // Blanks and control characters before the number.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const auto [base, prefixLength] = BaseOf(text);
    text.remove_prefix(prefixLength);
    // Unsigned arithmetic wraps, which keeps the low 32 bits of a longer number.
    std::uint32_t number = 0;
    for (const char digit : text) {
        const std::optional<unsigned> value = DigitValue(digit, base);
        if (!value) {
            break;
        }
        number = number * base + *value;
    }
    if (negative) {
        number = 0U - number;
    }
    return static_cast<int>(number);
}
