// Settings files as people write them by hand, and the keys to read in each: what our profile
// functions must read as the platform's own do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

using namespace std::string_literals;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Integer values as people write them by hand, and what lies around them.
inline const std::vector<std::string> integerValues = {
    "42 ; my note", "12abc", "\"42\"", "'42'", "0x1F", "0x1f", "0X1F", "0xaB", "0o17", "0O17",
    "0b101", "-7", "+7", "-0x10", "+0x10", "4294967295", "99999999999", "2147483648", "-2147483649",
    "18446744073709551616", "99999999999999999999999", "0xffffffff", "0x1ffffffff", "", "   ",
    "\t 12 \t", "\"\"", "''", "\" \"", "\" 42 \"", "\"42", "42\"", "\"42'", "\"42\" ; c",
    "'\"42\"'", "- 7", "+-3", "--3", "-", "+", "0x", "0xZ", "0b2", "0o9", "0b", "00x10", "017",
    "1e3", "3.5", "abc", "\x01\x02 42",
    "\"\x0b"
    "42\"",
    "\xEF\xBC\x91\xEF\xBC\x92",
    // Only the first 29 characters count.
    "00000000000000000000000000042", "000000000000000000000000000042",
    "-0000000000000000000000000042", "0b" + std::string(30, '1'),
    "\"0b" + std::string(28, '1') + "\""};

// Built by appending: g++ 12 takes "literal" + std::string for an overlapping copy.
inline std::string KeyName(std::size_t index) {
    // Gives one key per entry of integerValues, so key i reads integerValues[i]: index 0 gives
    // "k0", index 23 gives "k23".
    std::string name = "k";
    name += std::to_string(index);
    return name;
}

// Writes one [Options] section with a line "k<i>=<value>" for each value, in order. Every line
// ends with lineEnd, the last one too: with "\n" the text begins "[Options]\n", "k0=42 ; my
// note\n", "k1=12abc\n".
inline std::string NumbersFile(const char* lineEnd) {
    // The s suffix makes the header a std::string. A const char* line end can then be added to it,
    // which two plain literals cannot do.
    std::string text = "[Options]"s + lineEnd;
    for (std::size_t i = 0; i < integerValues.size(); ++i) {
        // Values are written exactly as they stand, so quotes, blanks, tabs and control bytes
        // reach the file unchanged. The empty entry gives the line "k23=".
        text += KeyName(i) + "=" + integerValues[i] + lineEnd;
    }
    return text;
}

// Yields the same pairs, in the same order, as NumbersFile writes lines, so result i names value
// i. The pairs do not depend on the line end, so both numbers files share them.
inline Keys NumberKeys() {
    Keys keys;
    for (std::size_t i = 0; i < integerValues.size(); ++i) {
        keys.emplace_back("Options", KeyName(i));
    }
    return keys;
}

// Puts each byte in one 16-bit unit with a zero byte, after the byte order mark. "[O" gives FF FE
// 5B 00 4F 00 little-endian, and FE FF 00 5B 00 4F big-endian.
inline std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string units = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char ch : ascii) {
        // "\0"s is a std::string that holds one zero byte. A plain "\0" literal would end at that
        // byte and add nothing.
        units += bigEndian ? "\0"s + ch : ch + "\0"s;
    }
    return units;
}

// The two files differ in line ends, in quote style and in every value, so a result read from one
// cannot pass for the other.
inline const std::string windowsFile =
    "[Options]\r\nSeconds=\"42\"\r\n[Window]\r\nposition=2,3,1,2,3,4\r\n";
inline const std::string windowsFileLf =
    "[Options]\nSeconds='43'\n[Window]\nposition=0,1,5,6,7,8\n";
// Window/missing is in neither file, so each of these cases also reads an absent key.
inline const Keys windowsKeys = {
    {"Options", "Seconds"}, {"Window", "position"}, {"Window", "missing"}};

// what names the case in messages, bytes is written out as the file, and keys are the (section,
// key) pairs read from it, in order.
struct HandWrittenFile {
    const char* what;
    std::string bytes;
    Keys keys;
};

// The layout case reads keys that differ only in letter case, a line before any section, a section
// repeated under other case or inside blanks, a key with no equals sign, and a last line with no
// line end. Its Missing section is absent.
inline const std::vector<HandWrittenFile> handWrittenFiles = {
    {"numbers, CRLF", NumbersFile("\r\n"), NumberKeys()},
    {"numbers, LF", NumbersFile("\n"), NumberKeys()},
    {"a note after the number",
     "; set by hand\r\n[Options]\r\nSeconds=42 ; my note\r\n[Window]\r\nposition=0,1,400,400,400,"
     "400\r\n",
     {{"Options", "Seconds"}, {"Window", "position"}}},
    {"quoted values",
     "[Window]\nposition=\"2,3,10,20,110,150\"\nsingle='0,1,4,5,6,7'\nhalf=\"0,1,4\n"
     "inner=a \"b\" c\nboth=\"a\"b\"\none=\"\nempty=\"\"\nspaced = \" a b \" \n",
     {{"Window", "position"},
      {"Window", "single"},
      {"Window", "half"},
      {"Window", "inner"},
      {"Window", "both"},
      {"Window", "one"},
      {"Window", "empty"},
      {"Window", "spaced"}}},
    {"UTF-16 LE with BOM, CRLF", Utf16(windowsFile, false), windowsKeys},
    {"UTF-16 LE with BOM, LF", Utf16(windowsFileLf, false), windowsKeys},
    {"UTF-16 BE with BOM, CRLF", Utf16(windowsFile, true), windowsKeys},
    {"UTF-8 with BOM", "\xEF\xBB\xBF" + windowsFile, windowsKeys},
    {"layout",
     "; Quorvel settings\r\n"
     "stray=before any section\r\n"
     "[Options]\r\n"
     "  Padded Key \t=  spaced  value  \r\n"
     "Seconds=17\r\n"
     "SECONDS=700\r\n"
     "equals=a=b=c\r\n"
     "a line without an equals sign\r\n"
     "[Window]   remark after the header\r\n"
     "State=2\r\n"
     "\r\n"
     "[ WINDOW ]\r\n"
     "position=0,1,2,3,4,5\r\n"
     "[options]\r\n"
     "Late=1\r\n"
     "[Last]\r\n"
     "Unterminated = yes",
     {{"Options", "Seconds"},
      {"oPTIONS", "seconds"},
      {"Options", "Padded Key"},
      {"Options", "equals"},
      {"Options", "a line without an equals sign"},
      {"Options", "stray"},
      {"Options", "Late"},
      {"Window", "State"},
      {"Window", "position"},
      {"Last", "Unterminated"},
      {"Missing", "Seconds"}}},
};

} // namespace testsupport
