// The encodings an initialization file comes in. Windows editors save such files as 8-bit text,
// as UTF-8 with a byte-order mark or as UTF-16 with one ("Unicode"); the profile functions read
// all of them and write each back in its own encoding. Inside the program the text is 8-bit:
// UTF-8, or the file's own bytes when it carries no mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class IniFileEncoding { eightBit, utf8WithMark, utf16LittleEndian, utf16BigEndian };

// A file's text as the program works on it, with what it takes to write it back as it was.
struct IniFileText {
    IniFileEncoding encoding = IniFileEncoding::eightBit;
    // 8-bit text; from a UTF-16 file, its code units as UTF-8, where a surrogate without its
    // partner takes the three bytes UTF-8 would give its code point, so nothing is lost.
    std::string text;
    // The odd last byte of a UTF-16 file, which is no code unit; written back at the very end.
    std::string oddByte;
};

// Recognises the encoding by the byte-order mark at the start; without one, 8-bit.
IniFileText DecodeIniFile(std::string_view bytes);

// The file's bytes for `file`: mark, text in the file's encoding, odd byte. Nothing when the
// text cannot be written in that encoding: UTF-16 needs UTF-8 (with the surrogates it may
// hold), the form DecodeIniFile gives, so only text added since can fail.
std::optional<std::string> EncodeIniFile(const IniFileText& file);
