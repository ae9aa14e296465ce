// The initialization file under the application's profile functions: "[Section]" header lines
// followed by "key=value" lines, names compared without regard to ASCII letter case, white space
// around names and values ignored, ";" comment lines, CRLF or LF line ends. A file may be 8-bit
// text, UTF-8 with a byte-order mark or UTF-16 with one; a write keeps its encoding.
//
// Settings files come from outside and may be broken or malicious, so a read takes only what it
// can make sense of (any other line is ignored, a file it cannot use reads as empty) and a write
// either stores exactly what can be read back or leaves the file as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Larger files read as empty and are never rewritten, so that a huge file cannot exhaust memory.
// Far beyond any file written by hand or by a program that keeps a few settings in it, so
// that only a broken or hostile file meets it.
inline constexpr std::size_t iniFileSizeLimit = 64 * 1024 * 1024;

// The longest text GetProfileString hands back, in bytes.
inline constexpr std::size_t profileStringMaxLength = 4095;

// The text of one initialization file, without its byte-order mark and in 8-bit form (see
// inifileencoding.h). Lookups and changes work on the bytes themselves, so every line a change
// does not touch stays exactly as it was: comments, lines we cannot read, NUL bytes, invalid
// UTF-8, the line ends, a missing final line end.
class CIniDocument {
public:
    CIniDocument() = default;
    explicit CIniDocument(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }

    // The value of `key` in `section` as the profile functions read it (blanks around it and one
    // pair of matching quotes dropped), or nothing when either is absent. Only the first section
    // of that name and the first key of that name in it count.
    // The value points into the document, so a temporary document cannot be asked.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const&;
    std::optional<std::string_view> Find(std::string_view, std::string_view) const&& = delete;

    // Gives `key` in `section` the value `value`: replaces an existing value in place, adds the
    // key after the last key of the section, or adds the section at the end. Added lines end as
    // the document's first line does, or, with no line end yet, as the platform's text files do.
    // Refuses (returns false, changing nothing) what would not read back as written; see
    // IsStorable.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Whether Set would store this entry: names not empty, no line break or NUL anywhere, no
    // white space at either end of a name or the value, no pair of matching quotes around the
    // value, no "]" in the section name, no "=" in the key, and a key that does not look like a
    // comment or a section header.
    static bool IsStorable(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string m_bytes;
};

// The value of `key` in `section` of the file at `path` as Find reads it, in UTF-8 when the file
// is UTF-16, cut to profileStringMaxLength bytes
// (never inside a UTF-8 character). Nothing when the key is absent or the file is missing,
// unreadable, not a regular file or over iniFileSizeLimit. Never changes the file.
std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key);

// Stores `value` under `key` in `section` of the file at `path`, creating file, section and key
// as needed, in the file's own encoding and line ends. The file is replaced atomically where
// its folder allows and rewritten in place where not (see SaveFile). A path that is a symbolic
// link updates the file it points to. The file is read, changed and written under its lock
// (see LoadFileToRewrite), so that two writers of ours never mix their changes. Returns false,
// leaving the file untouched, when the entry is not storable (in a UTF-16 file, also when it is
// not valid UTF-8), the file cannot be read whole, the file is read-only, another writer holds
// its lock for too long, the file changed under us, a new file cannot be created, or the write
// fails.
bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

// Whether WriteIniValue could store a value in the file at `path` now, tried rather than read
// from permission bits (see CanSaveFile); the file stays as it is.
bool CanWriteIniFile(const std::string& path);

// The number the profile functions read from a value as ReadIniValue gives it. An empty value
// gives `defaultValue`. Otherwise, within the value's first 29 characters: blanks and control
// characters skipped, an optional sign, then the digits up to the first other character
// (decimal; hexadecimal after "0x", octal after "0o", binary after "0b"); no digits give 0, and
// a number beyond 32 bits keeps its low 32 bits ("4294967295" reads as -1).
int ParseProfileInt(std::string_view text, int defaultValue);
