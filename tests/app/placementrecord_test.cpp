/*
 * Tests how a window's placement is kept as text and read back. StoredShowStateOf reduces what the
 * platform reports to the flags and show command worth storing, and FormatPlacementRecord writes
 * those with the normal rectangle as six unsigned decimal numbers. ParsePlacementRecord turns such
 * text back into a WINDOWPLACEMENT, and its parts are tested one by one: the byte cut that never
 * splits a UTF-8 character, the split into tokens, and the reading of each number. The C library's
 * strtok and strtoll serve as second opinions on seeded random input. The last test chains store,
 * format and parse, so what is stored must survive the text unchanged.
 */
#include "app/placementrecord.h"

#include "app/settings.h"
#include "framework/base/mbcs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- Show state -------------------------------------------------------------------------------

TEST(StoredShowState, FollowsTheReportedState) {
    // Each case gives the reported flags and show command plus the caller's default show command,
    // then the flags and show command expected to be stored.
    struct Case {
        UINT reportedFlags;
        UINT reportedShowCmd;
        UINT defaultShowCommand;
        UINT flags;
        UINT showCmd;
    };
    // Only three reported show commands keep a meaning, SW_SHOWNORMAL, SW_SHOWMAXIMIZED and
    // SW_SHOWMINIMIZED; even SW_SHOW and SW_SHOWMINNOACTIVE fall to plain normal, and the default
    // show command is used only when the report was normal.
    const Case cases[] = {
        // Normal: the caller's show command, and no flag survives.
        {0, SW_SHOWNORMAL, SW_SHOW, 0, SW_SHOW},
        {WPF_RESTORETOMAXIMIZED | WPF_SETMINPOSITION, SW_SHOWNORMAL, SW_SHOW, 0, SW_SHOW},
        {0, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, 0, SW_SHOWMAXIMIZED},
        // Maximised: restores maximised, whatever the flags said.
        {0, SW_SHOWMAXIMIZED, SW_SHOW, WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED},
        {WPF_SETMINPOSITION, SW_SHOWMAXIMIZED, SW_SHOW, WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED},
        // Minimised: starts without activation; any reported flag means "was maximised".
        {0, SW_SHOWMINIMIZED, SW_SHOW, 0, SW_SHOWMINNOACTIVE},
        {WPF_RESTORETOMAXIMIZED, SW_SHOWMINIMIZED, SW_SHOW, WPF_RESTORETOMAXIMIZED,
         SW_SHOWMINNOACTIVE},
        {WPF_SETMINPOSITION, SW_SHOWMINIMIZED, SW_SHOW, WPF_RESTORETOMAXIMIZED, SW_SHOWMINNOACTIVE},
        // Any other value: normal, no flags.
        {WPF_RESTORETOMAXIMIZED, SW_HIDE, SW_SHOW, 0, SW_SHOWNORMAL},
        {WPF_RESTORETOMAXIMIZED, SW_SHOW, SW_SHOW, 0, SW_SHOWNORMAL},
        {0, SW_SHOWMINNOACTIVE, SW_SHOW, 0, SW_SHOWNORMAL},
        {0, 4, SW_SHOW, 0, SW_SHOWNORMAL},
        {0, 11, SW_SHOW, 0, SW_SHOWNORMAL},
        {3, UINT_MAX, SW_SHOW, 0, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        const StoredShowState stored =
            StoredShowStateOf(c.reportedFlags, c.reportedShowCmd, c.defaultShowCommand);
        // The case has no name, so the failure message prints the reported flags and show command
        // to identify it.
        EXPECT_EQ(stored.flags, c.flags) << c.reportedFlags << " " << c.reportedShowCmd;
        EXPECT_EQ(stored.showCmd, c.showCmd) << c.reportedFlags << " " << c.reportedShowCmd;
    }
}

// ---- Record text ------------------------------------------------------------------------------

TEST(PlacementRecordText, IsSixUnsignedDecimalNumbers) {
    // Each case gives the stored flags, show command and normal rectangle, and the exact text the
    // record must be.
    struct Case {
        UINT flags;
        UINT showCmd;
        RECT normal;
        std::string text;
    };
    // Negative coordinates appear as their unsigned 32-bit value: -8 is written 4294967296 - 8 =
    // 4294967288, and INT_MIN is written 2147483648. The first case ties
    // settings::defaultPlacementRecord to the text that 0, 1 and four times 400 format to.
    const Case cases[] = {
        {0, 1, {400, 400, 400, 400}, settings::defaultPlacementRecord},
        {0, 5, {120, 80, 230, 210}, "0,5,120,80,230,210"},
        {2, 3, {0, 0, 0, 0}, "2,3,0,0,0,0"},
        {2, 7, {10, 20, 30, 40}, "2,7,10,20,30,40"},
        // A monitor left of and above the primary one.
        {0, 5, {-8, -8, 102, 122}, "0,5,4294967288,4294967288,102,122"},
        {0, 5, {-1, INT_MIN, INT_MAX, 0}, "0,5,4294967295,2147483648,2147483647,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPlacementRecord(c.flags, c.showCmd, c.normal), c.text);
    }
}

TEST(PlacementRecordText, TheLongestRecordHas65Characters) {
    // Every field at UINT_MAX or -1 prints ten digits, so the longest record is 6 × 10 digits + 5
    // commas = 65 characters.
    const CString longest = FormatPlacementRecord(UINT_MAX, UINT_MAX, RECT{-1, -1, -1, -1});
    EXPECT_EQ(longest, "4294967295,4294967295,4294967295,4294967295,4294967295,4294967295");
    EXPECT_EQ(longest.GetLength(), 65);
}

// ---- Tokens -----------------------------------------------------------------------------------

TEST(PlacementRecordTokens, SplitAtCommasAndLineBreaksWithoutEmptyFields) {
    // Each case gives a text, the most tokens to take, and the tokens expected.
    struct Case {
        std::string text;
        std::size_t maxTokens;
        std::vector<std::string> tokens;
    };
    // Only ',', '\r' and '\n' separate. Runs of them count as one, leading and trailing ones give
    // nothing, spaces and tabs stay inside a token, and no more than maxTokens come back, so a cap
    // of 0 gives none.
    const Case cases[] = {
        {"0,1,400,400,400,400", 4, {"0", "1", "400", "400"}},
        {",,0,,5,,10,,20,,", 4, {"0", "5", "10", "20"}},
        {"2,,3", 4, {"2", "3"}},
        {"1\r\n2\r3\n4", 4, {"1", "2", "3", "4"}},
        {"\r\n,7", 4, {"7"}},
        {" 12,1,7,9", 4, {" 12", "1", "7", "9"}},
        {"a b\t,c", 4, {"a b\t", "c"}},
        {"", 4, {}},
        {",\r\n,,", 4, {}},
        {"1,2,3,4,5,6,7", 4, {"1", "2", "3", "4"}},
        {"1,2,3,4,5,6,7", 0, {}},
        {"1,2", 10, {"1", "2"}},
    };
    for (const Case& c : cases) {
        const auto tokens = SplitPlacementRecord(c.text, c.maxTokens);
        // The tokens are put into a vector of strings, so they compare with the expected list
        // whatever element type the split returns.
        EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), c.tokens)
            << '"' << c.text << '"';
    }
}

// The C library's strtok, whose manner the split follows, as a second opinion.
std::vector<std::string> TokensByStrtok(std::string text, std::size_t maxTokens) {
    // `text` is taken by value, so the NULs that strtok_r writes land in this copy and never in
    // the caller's string.
    std::vector<std::string> tokens;
    // strtok_r keeps its position in `state` rather than in hidden static storage.
    char* state = nullptr;
    // The cap is checked after each fetch, so with maxTokens 0 a token may be found but none is
    // kept.
    for (char* token = strtok_r(text.data(), ",\r\n", &state);
         token != nullptr && tokens.size() < maxTokens;
         token = strtok_r(nullptr, ",\r\n", &state)) {
        tokens.emplace_back(token);
    }
    return tokens;
}

TEST(PlacementRecordTokens, AgreeWithStrtokOnRandomText) {
    // The comma appears three times, so separator runs and empty fields come up often. The digits,
    // space, '-' and 'x' make up token text.
    constexpr std::string_view alphabet = ",,,\r\n0123456789 -x";
    // A fixed seed makes every run draw the same 20,000 texts, so a failure repeats.
    std::mt19937 random(1234);
    for (int round = 0; round < 20'000; ++round) {
        // Lengths 0 to 23 include the empty text.
        std::string text(random() % 24, ' ');
        for (char& ch : text) {
            ch = alphabet[random() % alphabet.size()];
        }
        // A cap of 0 to 6 lies both below and above the four fields that reading takes.
        const std::size_t maxTokens = random() % 7;
        const auto tokens = SplitPlacementRecord(text, maxTokens);
        // ASSERT stops at the first disagreement and reports that one text with its cap.
        ASSERT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()),
                  TokensByStrtok(text, maxTokens))
            << '"' << text << "\" " << maxTokens;
    }
}

// ---- Numbers ----------------------------------------------------------------------------------

TEST(PlacementNumber, ReadsLikeAtoiModulo2To32) {
    // Reading follows atoi: it skips leading C white space, takes one sign and stops at the first
    // non-digit, so "0x1F" is 0 and "3.9" is 3. Digits are taken modulo 2^32: "4294967697" is 2^32
    // + 401, so it reads 401, and "-4294967288" is -(2^32 - 8), which is 8.
    const std::pair<std::string, LONG> cases[] = {
        {"0", 0},
        {"400", 400},
        {"4294967288", -8},
        {"4294967295", -1},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},
        {"4294967296", 0},
        {"4294967697", 401},
        // 10^32 is a multiple of 2^32, so only the last 32 digits count.
        {"100000000000000000000000000000000", 0},
        {"9" + std::string(40, '0') + "123", 123},
        {"-8", -8},
        {"+12", 12},
        {"-4294967288", 8},
        {" 12", 12},
        {"\t\v\f\r\n 7", 7},
        {"12abc", 12},
        {"3.9", 3},
        {"1 2", 1},
        {"0x1F", 0},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+-5", 0},
        {"--5", 0},
        {"- 5", 0},
        {"é5", 0},
    };
    for (const auto& [token, number] : cases) {
        EXPECT_EQ(ParsePlacementNumber(token), number) << '"' << token << '"';
    }
}

// The C library's strtoll reads white space, sign and digits as atoi does; with at most 18
// digits it cannot overflow, and its result reduced modulo 2^32 is what we must read.
LONG NumberByStrtoll(const std::string& token) {
    // Base 10, so "0x..." and leading zeros are read as decimal digits, as atoi reads them.
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    // Going through uint32_t keeps the low 32 bits: 4294967288 becomes -8 as a LONG, and -8 stays
    // -8.
    return static_cast<LONG>(static_cast<std::uint32_t>(value));
}

TEST(PlacementNumber, AgreesWithStrtollOnRandomTokens) {
    // Each table repeats "" so that a token without that part comes up more often.
    const char* const spaces[] = {"", "", " ", "\t", "  \v", "\f \r\n"};
    // The sign forms include invalid ones ("+-", "--", a space after no digits) that must read as
    // 0.
    const char* const signs[] = {"", "", "-", "+", "+-", "--", " "};
    // The tails end the digits in different ways: a letter, a space before more digits, a second
    // sign, a decimal point, an exponent and a two-byte character.
    const char* const tails[] = {"", "", "x", " 5", "-3", ".5", "e9", "\xC3\xA9"};
    std::mt19937 random(5678);
    for (int round = 0; round < 50'000; ++round) {
        std::string token = spaces[random() % std::size(spaces)];
        token += signs[random() % std::size(signs)];
        // 0 to 18 digits; zero digits tests sign-only and empty tokens.
        for (unsigned digits = random() % 19; digits > 0; --digits) {
            token += static_cast<char>('0' + random() % 10);
        }
        token += tails[random() % std::size(tails)];
        ASSERT_EQ(ParsePlacementNumber(token), NumberByStrtoll(token)) << '"' << token << '"';
    }
}

// ---- Reading a record -------------------------------------------------------------------------

constexpr SIZE templateSize{110, 130};
// Given as the maximised position; the reading tests expect it back unchanged in ptMaxPosition.
constexpr POINT borderOffset{-1, -1};

TEST(PlacementRecordReading, TakesFlagsStateAndCornerAndKeepsTheSize) {
    // Each case gives a record and the flags, show command and top-left corner expected from it.
    struct Case {
        std::string record;
        UINT flags;
        UINT showCmd;
        LONG left;
        LONG top;
    };
    // Fields are read in order as flags, show command, left and top, and taken raw, without
    // StoredShowStateOf: "2,7" gives show command 7 and "1,1" gives WPF_SETMINPOSITION. A missing
    // field reads 0, so "" gives SW_HIDE.
    const Case cases[] = {
        {settings::defaultPlacementRecord, 0, SW_SHOWNORMAL, 400, 400},
        {"0,5,120,80,230,210", 0, SW_SHOW, 120, 80},
        // The stored right and bottom play no part.
        {"0,5,120,80,9999,-9999", 0, SW_SHOW, 120, 80},
        {"2,3,4294967288,4294967288,102,122", WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED, -8, -8},
        {"2,7,10,20,120,150", WPF_RESTORETOMAXIMIZED, SW_SHOWMINNOACTIVE, 10, 20},
        {"1,1,10,20", WPF_SETMINPOSITION, SW_SHOWNORMAL, 10, 20},
        {",,0,,5,,10,,20,,", 0, SW_SHOW, 10, 20},
        {" 12,1,7,9", 12, SW_SHOWNORMAL, 7, 9},
        {"0\r\n3\r\n-30\r\n-40\r\n", 0, SW_SHOWMAXIMIZED, -30, -40},
        // Missing and non-numeric fields are 0.
        {"", 0, SW_HIDE, 0, 0},
        {",,,", 0, SW_HIDE, 0, 0},
        {"3", 3, 0, 0, 0},
        {"2,3,50", 2, 3, 50, 0},
        {"x,y,1z,-5", 0, 0, 1, -5},
    };
    for (const Case& c : cases) {
        const WINDOWPLACEMENT placement =
            ParsePlacementRecord(c.record, templateSize, borderOffset);
        // 44 is the size of WINDOWPLACEMENT: three UINTs (12 bytes), two POINTs (16) and a RECT
        // (16).
        EXPECT_EQ(placement.length, 44u) << c.record;
        EXPECT_EQ(placement.flags, c.flags) << c.record;
        EXPECT_EQ(placement.showCmd, c.showCmd) << c.record;
        EXPECT_EQ(placement.rcNormalPosition.left, c.left) << c.record;
        EXPECT_EQ(placement.rcNormalPosition.top, c.top) << c.record;
        // Right and bottom come from the given size, not the record: for "0,5,120,80,…" right is
        // 120 + 110 = 230.
        EXPECT_EQ(placement.rcNormalPosition.right, c.left + templateSize.cx) << c.record;
        EXPECT_EQ(placement.rcNormalPosition.bottom, c.top + templateSize.cy) << c.record;
        // The minimised position is always zero, whatever the record says.
        EXPECT_EQ(placement.ptMinPosition.x, 0) << c.record;
        EXPECT_EQ(placement.ptMinPosition.y, 0) << c.record;
        EXPECT_EQ(placement.ptMaxPosition.x, borderOffset.x) << c.record;
        EXPECT_EQ(placement.ptMaxPosition.y, borderOffset.y) << c.record;
    }
}

TEST(PlacementRecordReading, PassesTheMaximisedPositionAndSizeThrough) {
    // The positions and sizes include zero, so they cannot be confused with a default.
    const POINT maxPositions[] = {{0, 0}, {-1, -1}, {-4, -7}};
    const SIZE sizes[] = {{0, 0}, {1, 2}, {110, 130}, {3840, 2160}};
    for (const POINT maxPosition : maxPositions) {
        for (const SIZE size : sizes) {
            const WINDOWPLACEMENT placement = ParsePlacementRecord("0,1,-20,30", size, maxPosition);
            EXPECT_EQ(placement.ptMaxPosition.x, maxPosition.x);
            EXPECT_EQ(placement.ptMaxPosition.y, maxPosition.y);
            EXPECT_EQ(placement.rcNormalPosition.right, -20 + size.cx);
            EXPECT_EQ(placement.rcNormalPosition.bottom, 30 + size.cy);
        }
    }
}

// Only the first 199 bytes count, and the cut never keeps part of a character. The fourth
// field is placed to end at the cut: `tail` starts at byte `at`.
TEST(PlacementRecordReading, ReadsOnlyThe199BytesBeforeTheCut) {
    // "1,2,3," padded with commas to `at` bytes makes flags 1, show command 2 and left 3. The
    // extra commas add no fields, so `tail` is the fourth field, top, starting at byte `at`.
    const auto recordWith = [](std::size_t at, const std::string& tail) {
        std::string record = "1,2,3,";
        record.resize(at, ',');
        return record + tail;
    };
    struct Case {
        std::size_t at;
        std::string tail;
        LONG top;
    };
    // 199 bytes are kept. "45" at 197 fills bytes 197–198 and reads 45, "456" loses its 6 at byte
    // 199, and "9" at 199 is cut away entirely, so top is 0. "4\xC3\xA9" at 197 would keep only
    // the first byte of é, so é is dropped whole and "4" remains. With 500 'x' after "77", reading
    // stops at the first 'x'.
    const Case cases[] = {
        {197, "45", 45},
        {197, "456", 45},
        {198, "9", 9},
        {198, "98", 9},
        {199, "9", 0},
        {197, "4\xC3\xA9", 4},         // a two-byte character across the cut
        {196, "4\xE2\x82\xAC", 4},     // three bytes, the last one past the cut
        {195, "4\xF0\x9F\x98\x80", 4}, // four bytes, the last one past the cut
        {196, "4\xF0\x9F\x98\x80", 4}, // four bytes, all past the cut
        {10, "77" + std::string(500, 'x'), 77},
    };
    for (const Case& c : cases) {
        const std::string record = recordWith(c.at, c.tail);
        const WINDOWPLACEMENT placement = ParsePlacementRecord(record, templateSize, borderOffset);
        EXPECT_EQ(placement.flags, 1u) << c.at << " " << c.tail;
        EXPECT_EQ(placement.rcNormalPosition.left, 3) << c.at << " " << c.tail;
        EXPECT_EQ(placement.rcNormalPosition.top, c.top) << c.at << " " << c.tail;
    }
}

// The bytes that reach the split: a character of one to four bytes placed at every position
// around the cut is kept whole or dropped whole.
TEST(PlacementRecordReading, TheCutNeverSplitsACharacter) {
    // One character each of one, two, three and four UTF-8 bytes.
    const std::string characters[] = {"7", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    for (const std::string& character : characters) {
        // Every start from 190 to the limit itself puts the character before, across and just
        // after the cut.
        for (std::size_t at = 190; at <= placementRecordReadLimit; ++at) {
            // Commas around the character make sure only the cut decides what is kept.
            const std::string record = std::string(at, ',') + character + std::string(20, ',');
            // A character that fits keeps the full limit; one that would cross it is cut off at
            // its first byte. A two-byte character at 197 ends at 199 and keeps all 199 bytes; at
            // 198 it would end at 200, so the cut moves to 198.
            const std::size_t kept =
                at + character.size() <= placementRecordReadLimit ? placementRecordReadLimit : at;
            EXPECT_EQ(CutWithoutSplitting(record, placementRecordReadLimit), record.substr(0, kept))
                << character.size() << "-byte character at " << at;
        }
    }
}

// Whatever state and normal rectangle the platform reports comes back from the text, with the
// window's size carried by the window itself.
TEST(PlacementRecordReading, RoundTripsRandomPlacements) {
    // Includes SW_HIDE and SW_SHOW, which are stored as normal, so the round trip also covers
    // states that change when stored.
    const UINT reportedStates[] = {SW_HIDE,          SW_SHOWNORMAL, SW_SHOWMINIMIZED,
                                   SW_SHOWMAXIMIZED, SW_SHOW,       SW_SHOWMINNOACTIVE};
    std::mt19937 random(91011);
    // Corners go no higher than INT_MAX - 10,000, so left + a side of up to 10,000 cannot overflow
    // a LONG.
    std::uniform_int_distribution<LONG> corner(INT_MIN, INT_MAX - 10'000);
    std::uniform_int_distribution<LONG> side(0, 10'000);
    for (int round = 0; round < 20'000; ++round) {
        // 0 to 3 covers every mix of the two flag bits.
        const UINT reportedFlags = random() % 4;
        const UINT reportedShowCmd = reportedStates[random() % std::size(reportedStates)];
        const SIZE size{side(random), side(random)};
        const LONG left = corner(random);
        const LONG top = corner(random);
        const RECT normal{left, top, left + size.cx, top + size.cy};

        // What must survive is the stored state, not the raw report, so the report goes through
        // StoredShowStateOf first.
        const StoredShowState stored = StoredShowStateOf(reportedFlags, reportedShowCmd, SW_SHOW);
        const CString record = FormatPlacementRecord(stored.flags, stored.showCmd, normal);
        // The true size is passed in, so right and bottom are rebuilt to the normal rectangle's
        // own.
        const WINDOWPLACEMENT placement = ParsePlacementRecord(record.str(), size, borderOffset);

        ASSERT_EQ(placement.flags, stored.flags) << record;
        ASSERT_EQ(placement.showCmd, stored.showCmd) << record;
        // memcmp compares all four sides of the rectangle in one check.
        ASSERT_EQ(std::memcmp(&placement.rcNormalPosition, &normal, sizeof normal), 0) << record;
    }
}

} // namespace
