// Settings files in the encodings Windows editors save: UTF-16 with a byte-order mark in either
// byte order, UTF-8 with a mark, 8-bit text. UTF-16 test files are made from the compiler's own
// UTF-16 string literals.
#include "framework/files/inifile.h"
#include "framework/files/inifileencoding.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testsupport;

std::string Utf16File(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

struct Utf16Form {
    const char* what;
    bool bigEndian;
    std::u16string lineEnd;
};

const Utf16Form utf16Forms[] = {
    {"UTF-16 LE, CRLF", false, u"\r\n"},
    {"UTF-16 LE, LF", false, u"\n"},
    {"UTF-16 BE, CRLF", true, u"\r\n"},
    {"UTF-16 BE, LF", true, u"\n"},
};

// The lines joined with the form's line end, each line ended by it.
std::u16string Lines(const std::vector<std::u16string>& lines, const std::u16string& lineEnd) {
    std::u16string text;
    for (const std::u16string& line : lines) {
        text += line + lineEnd;
    }
    return text;
}

// A lone surrogate, which no UTF-8 text can hold, stays in the file as it was.
const std::u16string loneSurrogate(1, static_cast<char16_t>(0xD800));

TEST(IniEncoding, ReadsUtf16FilesWithAMark) {
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "Quorvel.ini").string();
    for (const Utf16Form& form : utf16Forms) {
        WriteBytes(file, Utf16File(Lines({u"; Einstellungen " + loneSurrogate, u"[Options]",
                                          u"Seconds=\"42\"", u"[Window]", u"position=2,3,1,2,3,4",
                                          u"Name = Größe 😀 "},
                                         form.lineEnd),
                                   form.bigEndian));
        EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), "42") << form.what;
        EXPECT_EQ(ReadIniValue(file, "window", "POSITION"), "2,3,1,2,3,4") << form.what;
        EXPECT_EQ(ReadIniValue(file, "Window", "Name"), "Größe 😀") << form.what;
    }
}

// A write changes what it owns in the file's own encoding and line ends and keeps every other
// code unit, the odd last byte of a damaged file included.
TEST(IniEncoding, WritesUtf16FilesInTheirOwnEncodingAndLineEnds) {
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "Quorvel.ini").string();
    for (const Utf16Form& form : utf16Forms) {
        const std::u16string head = u"; Größe " + loneSurrogate + u" 😀" + form.lineEnd;
        WriteBytes(file, Utf16File(head + Lines({u"[Options]", u"Seconds=600"}, form.lineEnd),
                                   form.bigEndian) +
                             "\x01");
        EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42")) << form.what;
        EXPECT_TRUE(WriteIniValue(file, "Options", "Name", "Maß")) << form.what;
        EXPECT_TRUE(WriteIniValue(file, "Window", "position", "0,1,2,3,4,5")) << form.what;
        const std::u16string expected = head + Lines({u"[Options]", u"Seconds=42", u"Name=Maß",
                                                      u"[Window]", u"position=0,1,2,3,4,5"},
                                                     form.lineEnd);
        EXPECT_EQ(ReadBytes(file), Utf16File(expected, form.bigEndian) + "\x01") << form.what;
        EXPECT_EQ(ReadIniValue(file, "Options", "Name"), "Maß") << form.what;
    }
}

// Text that is no UTF-8 cannot be written into a UTF-16 file; the file stays as it was.
TEST(IniEncoding, RefusesWhatAUtf16FileCannotHold) {
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "Quorvel.ini").string();
    const std::string original = Utf16File(u"[Options]\r\nSeconds=600\r\n", false);
    WriteBytes(file, original);
    for (const std::string& value : {"\xFF"s, "a\xC3"s, "\xC0\xAF"s, "\xED\xA0\x80\xED"s}) {
        EXPECT_FALSE(WriteIniValue(file, "Options", "Seconds", value));
        EXPECT_FALSE(WriteIniValue(file, "Options", value, "1"));
    }
    EXPECT_EQ(ReadBytes(file), original);
}

// The UTF-8 mark is no part of the first line: the first section is found behind it, and a
// write keeps the mark.
TEST(IniEncoding, ReadsBehindAUtf8MarkAndKeepsIt) {
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "Quorvel.ini").string();
    WriteBytes(file, "\xEF\xBB\xBF[Options]\r\nSeconds=600\r\n");
    EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), "600");
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42"));
    EXPECT_TRUE(WriteIniValue(file, "Options", "Name", "Größe"));
    EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBF[Options]\r\nSeconds=42\r\nName=Größe\r\n");
}

// Decoding and encoding again gives the very bytes of the file, whatever they hold.
TEST(IniEncoding, EveryFileRoundTrips) {
    const std::string files[] = {
        "",
        "[A]\nk=v\n",
        "\xFF\xFE",
        "\xFE\xFF",
        "\xEF\xBB\xBF",
        "\xFF\xFE\x01",
        "\xFF\xFE"s + "\x00\xD8\x00\xDC"s,                 // a surrogate pair
        "\xFF\xFE"s + "\x00\xDC\x00\xD8\x41\x00"s,         // a trail before a lead, then "A"
        "\xFE\xFF"s + "\xD8\x00\x00\x41"s,                 // a lead before "A"
        "\xFE\xFF"s + "\x00\x00\xDB\xFF\xDF\xFF\xFF\xFF"s, // NUL, U+10FFFF, U+FFFF
        "\xFE\xFF"s + "\xDB\xFF"s,                         // a lead at the end
        "\xEF\xBB\xBF\xFF\xFE",                            // not UTF-8 behind a UTF-8 mark
        "\xFE\xFE\xFF",                                    // no mark
    };
    for (const std::string& bytes : files) {
        EXPECT_EQ(EncodeIniFile(DecodeIniFile(bytes)), bytes) << testing::PrintToString(bytes);
    }
}

TEST(IniEncoding, RecognisesTheMark) {
    const std::pair<std::string, IniFileEncoding> cases[] = {
        {"\xFF\xFE[", IniFileEncoding::utf16LittleEndian},
        {"\xFE\xFF", IniFileEncoding::utf16BigEndian},
        {"\xEF\xBB\xBF[", IniFileEncoding::utf8WithMark},
        {"\xEF\xBB[", IniFileEncoding::eightBit},
        {"[\xFF\xFE", IniFileEncoding::eightBit},
        {"", IniFileEncoding::eightBit},
    };
    for (const auto& [bytes, encoding] : cases) {
        EXPECT_EQ(DecodeIniFile(bytes).encoding, encoding) << testing::PrintToString(bytes);
    }
}

} // namespace
