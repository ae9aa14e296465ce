#include "framework/resources/resources.h"
#include "tests/time/hightimetesting.h"
#include "tests/time/utf8prefix.h"
#include "time/hightime.h"
#include "time/strftime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SpanParts {
    int days, hours, minutes, seconds, milliseconds, microseconds, nanoseconds;
};

CHighTimeSpan SpanOf(const SpanParts& parts) {
    CHighTimeSpan span;
    span.SetSpan(parts.days, parts.hours, parts.minutes, parts.seconds, parts.milliseconds,
                 parts.microseconds, parts.nanoseconds);
    return span;
}

// The buffer form into a roomy buffer; "(null)" when it returns nullptr.
template <typename Value> std::string FormatIntoBuffer(const Value& value, const char* format) {
    std::array<char, 256> buffer{};
    const char* result = value.Format(buffer.data(), static_cast<int>(buffer.size()), format);
    if (result == nullptr) {
        return "(null)";
    }
    EXPECT_EQ(result, buffer.data());
    return result;
}

// The largest span there is: 10,675,199 days 02:48:05.4775807.
const SpanParts longestSpan{10'675'199, 2, 48, 5, 477, 580, 700};

struct SpanCase {
    SpanParts span;
    const char* format;
    const char* expected;
};

// Both forms agree whenever the text is short.
TEST(SpanFormat, ShowsTheMagnitudeWithDaysOnlyThroughD) {
    const SpanCase cases[] = {
        {{0, 1, 2, 3, 456, 0, 0}, "%H:%M:%S.%s", "01:02:03.456"},
        {{0, 25, 0, 0, 5, 0, 0}, "%H:%M:%S.%s", "01:00:00.005"},
        {{0, 25, 0, 0, 5, 0, 0}, "%D %H:%M:%S.%s", "1 01:00:00.005"},
        {{0, 25, 0, 0, 5, 0, 0}, "%#D %H:%M:%S.%s", "1 01:00:00.005"},
        {{0, 0, 0, -3, -500, 0, 0}, "%H:%M:%S.%s", "00:00:03.500"},
        {{-2, -3, 0, 0, 0, 0, 0}, "%D|%#D|%H", "2|2|03"},
        {{0, 0, 0, 1, 234, 567, 800}, "%S.%s%u%n", "01.234567800"},
        {{0, 0, 0, 1, 234, 567, 800}, "%#S.%#s", "1.234"},
        {{0, 0, 0, 0, 5, 0, 0}, "%s|%#s", "005|5"},
        {{0, 0, 0, 0, 0, 7, 300}, "%u|%#u|%n|%#n", "007|7|300|300"},
        {{0, 0, 0, 0, 0, 0, 0}, "%D|%s|%#s|%u|%#u|%n|%#n", "0|000|0|000|0|000|0"},
        // Shorter than a year: the year is counted from 1601, so %Y is 1900 and %j the days + 1.
        {{41, 5, 0, 0, 0, 0, 0}, "%Y|%y|%j|%#j|%D", "1900|00|042|42|41"},
        // One 400-year cycle of the calendar: 146,097 days.
        {{146'097, 0, 0, 0, 0, 0, 0}, "%D|%Y|%j|%m/%d", "146097|2300|001|01/01"},
        {longestSpan, "%D %H:%M:%S.%s%u%n", "10675199 02:48:05.477580700"},
        // The doubled percent sign does not protect a code: "%005" is left, whose "%0" is an
        // unknown conversion.
        {{0, 0, 0, 0, 5, 0, 0}, "%%s", "05"},
        {{0, 0, 0, 0, 5, 0, 0}, "100%%", "100%"},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.format);
        const CHighTimeSpan span = SpanOf(c.span);
        EXPECT_EQ(span.Format(c.format), c.expected);
        EXPECT_EQ(FormatIntoBuffer(span, c.format), c.expected);
    }
}

struct MomentCase {
    CHighTime moment;
    const char* format;
    const char* expected;
};

TEST(MomentFormat, ExpandsOwnCodesThenCalendarConversions) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123, 456, 789);
    const MomentCase cases[] = {
        {evening, "%Y-%m-%d %H:%M:%S.%s%u%n", "2003-12-08 20:28:38.123456800"},
        {evening, "%A", "Monday"},
        {evening, "%#s|%#u|%#n", "123|456|800"},
        {evening, "%#c", "Monday, December 08, 2003 20:28:38"},
        {evening, "%c %j %U %W %w", "12/08/03 20:28:38 342 49 49 1"},
        // Whole days are a span's code only.
        {evening, "%D|%#D", "|"},
        {CHighTime(2003, 12, 8, 20, 28, 38, 5), "%s|%#s", "005|5"},
        {CHighTime(2003, 12, 8, 0, 0, 0, 0, 9, 100), "%u%n|%#u|%#n", "009100|9|100"},
        {CHighTime(), "%c %A %j", "01/01/01 00:00:00 Monday 001"},
        {CHighTime(2000, 2, 29, 12, 0, 0), "%a %b %d %I %p %y", "Tue Feb 29 12 PM 00"},
        {CHighTime(2003, 12, 8, 20, 28, 38, 5), "%%s", "05"},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.moment.Format(c.format), c.expected);
        EXPECT_EQ(FormatIntoBuffer(c.moment, c.format), c.expected);
    }
}

// The calendar fields of a moment against std::chrono's civil calendar and glibc's strftime
// in the C locale, the own codes against the parts the moment was made of.
TEST(MomentFormat, AgreesWithChronoAndTheCLibrary) {
    using namespace std::chrono;
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, nullptr);
    const char* calendarTemplate = "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %y %Y %%";
    const std::string format = std::string(calendarTemplate) + "|%s%u%n|%#s|%#u|%#n";
    const sys_days first = sys_days(year(1601) / 1 / 1);
    const sys_days last = sys_days(year(29'000) / 12 / 31);
    std::mt19937 random(342);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 2000; ++round) {
        const sys_days date = first + days(between(0, (last - first).count()));
        const year_month_day ymd(date);
        const int hour = between(0, 23);
        const int minute = between(0, 59);
        const int second = between(0, 59);
        const int millisecond = between(0, 999);
        const int microsecond = between(0, 999);
        const int nanosecond = between(0, 9) * 100;
        const CHighTime moment(static_cast<int>(ymd.year()),
                               static_cast<int>(unsigned(ymd.month())),
                               static_cast<int>(unsigned(ymd.day())), hour, minute, second,
                               millisecond, microsecond, nanosecond);

        std::tm calendar{};
        calendar.tm_year = static_cast<int>(ymd.year()) - 1900;
        calendar.tm_mon = static_cast<int>(unsigned(ymd.month())) - 1;
        calendar.tm_mday = static_cast<int>(unsigned(ymd.day()));
        calendar.tm_hour = hour;
        calendar.tm_min = minute;
        calendar.tm_sec = second;
        calendar.tm_wday = static_cast<int>(weekday(date).c_encoding());
        calendar.tm_yday = static_cast<int>((date - sys_days(ymd.year() / 1 / 1)).count());
        std::array<char, 128> calendarText{};
        strftime_l(calendarText.data(), calendarText.size(), calendarTemplate, &calendar, cLocale);
        std::array<char, 64> codeText{};
        std::snprintf(codeText.data(), codeText.size(), "|%03d%03d%03d|%d|%d|%d", millisecond,
                      microsecond, nanosecond, millisecond, microsecond, nanosecond);
        const std::string expected = std::string(calendarText.data()) + codeText.data();

        ASSERT_EQ(moment.Format(format.c_str()), expected.c_str());
        ASSERT_EQ(FormatIntoBuffer(moment, format.c_str()), expected);
    }
    freelocale(cLocale);
}

// Days, time of day and sub-second fields of a span against the components it was made of; a
// span running backwards shows exactly like its magnitude.
TEST(SpanFormat, AgreesWithItsComponentsInEitherDirection) {
    const char* format = "%D %H:%M:%S.%s%u%n|%#D|%#s|%#u|%#n";
    const char* calendarFormat = "%c|%#x|%Y %j %U %W %w %p";
    std::mt19937 random(61594);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 2000; ++round) {
        const SpanParts parts{between(0, 10'675'198), between(0, 23),  between(0, 59),
                              between(0, 59),         between(0, 999), between(0, 999),
                              between(0, 9) * 100};
        std::array<char, 128> expected{};
        std::snprintf(expected.data(), expected.size(),
                      "%d %02d:%02d:%02d.%03d%03d%03d|%d|%d|%d|%d", parts.days, parts.hours,
                      parts.minutes, parts.seconds, parts.milliseconds, parts.microseconds,
                      parts.nanoseconds, parts.days, parts.milliseconds, parts.microseconds,
                      parts.nanoseconds);
        const CHighTimeSpan forwards = SpanOf(parts);
        const CHighTimeSpan backwards = CHighTimeSpan() - forwards;

        ASSERT_EQ(forwards.Format(format), expected.data());
        ASSERT_EQ(backwards.Format(format), expected.data());
        ASSERT_EQ(FormatIntoBuffer(backwards, format), expected.data());
        ASSERT_EQ(backwards.Format(calendarFormat), forwards.Format(calendarFormat));
    }
}

// The buffer form cuts the template to the buffer first, replaces an own code only when the
// whole text still fits, and leaves the rest to the calendar formatter's cut.
TEST(BufferFormat, CutsTemplateAndCodesToTheBuffer) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123, 4);
    struct Case {
        const char* format;
        int bufferLength;
        const char* expected;
    };
    const Case cases[] = {
        {"%Y-%s", 1, ""},
        {"%Y-%s", 2, ""},        // "%"
        {"%Y-%s", 3, "20"},      // "%Y", cut by the formatter
        {"%Y-%s", 4, "200"},     // "%Y-"
        {"%Y-%s", 5, "2003"},    // "%Y-%"
        {"%Y-%s", 6, "2003-"},   // "%Y-123" would not fit: "%s" writes nothing
        {"%Y-%s", 7, "2003-1"},  // "%Y-123" fits, its expansion is cut
        {"%Y-%s", 8, "2003-12"}, //
        {"%Y-%s", 9, "2003-123"},
        {"%H:%M", 4, "20:"},
        // Every occurrence of a code is replaced, or none.
        {"%s|%s", 8, "123|123"},
        {"%s|%s", 7, "|"},
        // A later code that shortens the text is still replaced.
        {"%s%#u", 7, "1234"},
        {"%s%#u", 6, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " in " + std::to_string(c.bufferLength));
        std::array<char, 64> buffer{};
        buffer.fill('\x7f');
        EXPECT_EQ(evening.Format(buffer.data(), c.bufferLength, c.format), buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.bufferLength)], '\x7f');
    }
}

// The own codes replaced as the template language defines them: code by code in order, each by
// plain substring search everywhere or, when the whole text would then pass `maxLength`,
// nowhere. The reference for the formatter, which finds them all in one scan.
std::string ReplacedCodeByCode(std::string text,
                               const std::vector<std::pair<std::string, std::string>>& codes,
                               std::size_t maxLength) {
    for (const auto& [code, number] : codes) {
        std::string replaced;
        std::size_t copied = 0;
        for (std::size_t at = text.find(code); at != std::string::npos;
             at = text.find(code, at + code.size())) {
            replaced += text.substr(copied, at - copied) + number;
            copied = at + code.size();
        }
        replaced += text.substr(copied);
        if (replaced.size() <= maxLength) {
            text = replaced;
        }
    }
    return text;
}

// Random templates of percent signs, flags, code letters and characters of several bytes, in
// buffers of every size: both forms give what replacing the codes one by one, then expanding
// the rest, gives.
TEST(BufferFormat, ReplacesOwnCodesAsIfOneByOne) {
    // 2003-12-08 20:28:38, a Monday, and a span of 12 days 01:02:03, the moment 1601-01-13
    // 01:02:03, a Saturday; each with millisecond 123, microsecond 45 and nanosecond 600.
    const CHighTime moment(2003, 12, 8, 20, 28, 38, 123, 45, 600);
    const std::tm momentCalendar = hightimetesting::Calendar(2003, 12, 8, 20, 28, 38, 1, 341);
    const CHighTimeSpan span = SpanOf({12, 1, 2, 3, 123, 45, 600});
    // Year 0 of a span is 1601; tm_year 0 reads as 1900.
    const std::tm spanCalendar = hightimetesting::Calendar(1900, 1, 13, 1, 2, 3, 6, 12);
    const std::vector<std::pair<std::string, std::string>> subSecondCodes{
        {"%s", "123"}, {"%#s", "123"}, {"%u", "045"}, {"%#u", "45"}, {"%n", "600"}, {"%#n", "600"}};
    std::vector<std::pair<std::string, std::string>> spanCodes{{"%D", "12"}, {"%#D", "12"}};
    spanCodes.insert(spanCodes.end(), subSecondCodes.begin(), subSecondCodes.end());

    // The characters templates are made of, the percent sign most often.
    const std::string characters[] = {"%", "%", "%", "#", "s",      "u",     "n",
                                      "D", "Y", "x", "1", "\u00e9", "\u20ac"};
    std::mt19937 random(2003);
    const auto draw = [&random](std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random);
    };
    const auto expect = [](const std::string& text, std::size_t capacity, const std::tm& calendar) {
        std::vector<char> expected(capacity);
        hightime::FormatCalendar(expected.data(), capacity, text.c_str(), calendar);
        return std::string(expected.data());
    };
    for (int round = 0; round < 20'000; ++round) {
        const std::size_t capacity = draw(1, 80);
        // The template, and its longest run of whole characters that fits the buffer.
        std::string format;
        std::string cut;
        for (std::size_t count = draw(0, 40); count > 0; --count) {
            format += characters[draw(0, std::size(characters) - 1)];
            if (format.size() < capacity) {
                cut = format;
            }
        }
        SCOPED_TRACE(format + " in " + std::to_string(capacity));
        std::vector<char> buffer(capacity);
        const auto length = static_cast<int>(capacity);

        ASSERT_EQ(std::string(moment.Format(buffer.data(), length, format.c_str())),
                  expect(ReplacedCodeByCode(cut, subSecondCodes, capacity - 1), capacity,
                         momentCalendar));
        ASSERT_EQ(std::string(span.Format(buffer.data(), length, format.c_str())),
                  expect(ReplacedCodeByCode(cut, spanCodes, capacity - 1), capacity, spanCalendar));
        ASSERT_EQ(moment.Format(format.c_str()).str(),
                  expect(ReplacedCodeByCode(format, subSecondCodes, std::string::npos), 128,
                         momentCalendar));
        ASSERT_EQ(
            span.Format(format.c_str()).str(),
            expect(ReplacedCodeByCode(format, spanCodes, std::string::npos), 128, spanCalendar));
    }
}

// Templates far longer than any usual one expand whole into a buffer that holds them, and to
// their first 127 characters as a CString.
TEST(BufferFormat, ExpandsTemplatesOfAnyLength) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123);
    std::string format;
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        format += "%s.%A|";
        expected += "123.Monday|";
    }
    std::vector<char> buffer(expected.size() + 2, '\x7f');
    const auto length = static_cast<int>(expected.size() + 1);
    EXPECT_EQ(std::string(evening.Format(buffer.data(), length, format.c_str())), expected);
    EXPECT_EQ(buffer.back(), '\x7f');
    EXPECT_EQ(evening.Format(format.c_str()).str(), expected.substr(0, 127));
}

TEST(BufferFormat, DropsADayCountThatDoesNotFit) {
    const CHighTimeSpan longest = SpanOf(longestSpan);
    std::array<char, 16> buffer{};
    EXPECT_EQ(std::string(longest.Format(buffer.data(), 3, "%D")), "");
    EXPECT_EQ(std::string(longest.Format(buffer.data(), 3, "%#D")), "");
    EXPECT_EQ(std::string(longest.Format(buffer.data(), 8, "%D")), "");
    EXPECT_EQ(std::string(longest.Format(buffer.data(), 9, "%D")), "10675199");
}

// The CString forms give at most 127 characters: a prefix of the full text.
TEST(StringFormat, CutsTheTextTo127Characters) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123);
    std::string names;
    std::string longNames;
    std::string codes;
    std::string longCodes;
    for (int i = 0; i < 40; ++i) {
        names += "%A";
        longNames += "Monday";
        codes += "%s.";
        longCodes += "123.";
    }
    const std::string literal(200, 'x');
    EXPECT_EQ(evening.Format(names.c_str()).str(), longNames.substr(0, 127));
    EXPECT_EQ(evening.Format(codes.c_str()).str(), longCodes.substr(0, 127));
    EXPECT_EQ(evening.Format(literal.c_str()).str(), literal.substr(0, 127));
    EXPECT_EQ(SpanOf({1, 0, 0, 0, 123, 0, 0}).Format(codes.c_str()).str(),
              longCodes.substr(0, 127));
    // The template itself is not cut first: a code past the 127th character still expands.
    const std::string late = std::string(125, 'x') + "%A";
    EXPECT_EQ(evening.Format(late.c_str()).str(), std::string(125, 'x') + "Mo");
}

// Texts with characters of two, three and four bytes, so that any cut may fall inside one.
const std::string twoThreeFour = "\u00e9\u20ac\U0001F600"; // e acute, euro sign, a smiling face

// The buffer form cuts the template to the buffer and its expansion to the buffer, never inside
// a character: the text is the longest run of whole characters that fits.
TEST(BufferFormat, NeverCutsInsideACharacter) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123);
    const CHighTimeSpan span = SpanOf({1, 2, 3, 4, 5, 0, 0});
    // Plain text, cut with the template.
    for (const std::string& format : {"a" + twoThreeFour + "b", twoThreeFour + twoThreeFour}) {
        const std::string full = FormatIntoBuffer(evening, format.c_str());
        ASSERT_EQ(full, format);
        for (int bufferLength = 1; bufferLength <= static_cast<int>(full.size()) + 1;
             ++bufferLength) {
            SCOPED_TRACE(format + " in " + std::to_string(bufferLength));
            const std::string expected = hightimetesting::LongestWholePrefix(
                full, static_cast<std::size_t>(bufferLength) - 1);
            std::array<char, 64> buffer{};
            EXPECT_EQ(std::string(evening.Format(buffer.data(), bufferLength, format.c_str())),
                      expected);
            EXPECT_EQ(std::string(span.Format(buffer.data(), bufferLength, format.c_str())),
                      expected);
        }
    }
    // The template fits, its expansion does not.
    struct Case {
        std::string format;
        int bufferLength;
        std::string expected;
    };
    const Case cases[] = {
        {"%Y\u00e9", 6, "2003"},     {"%Y\u00e9", 7, "2003\u00e9"},
        {"%Y\u20ac", 7, "2003"},     {"%Y\u20ac", 8, "2003\u20ac"},
        {"%Y\U0001F600", 8, "2003"}, {"%Y\U0001F600", 9, "2003\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " in " + std::to_string(c.bufferLength));
        std::array<char, 64> buffer{};
        EXPECT_EQ(std::string(evening.Format(buffer.data(), c.bufferLength, c.format.c_str())),
                  c.expected);
    }
}

// The CString forms cut at 127 bytes, never inside a character.
TEST(StringFormat, NeverCutsInsideACharacter) {
    const CHighTime evening(2003, 12, 8, 20, 28, 38, 123);
    const CHighTimeSpan span = SpanOf({1, 2, 3, 4, 5, 0, 0});
    // Moved along byte by byte, each character in turn straddles the limit.
    for (std::size_t padding = 110; padding <= 124; ++padding) {
        const std::string format = "%A" + std::string(padding, 'x') + twoThreeFour + "%s";
        SCOPED_TRACE(padding);
        const std::string full = FormatIntoBuffer(evening, format.c_str());
        EXPECT_EQ(evening.Format(format.c_str()).str(),
                  hightimetesting::LongestWholePrefix(full, 127));
        const std::string fullSpan = FormatIntoBuffer(span, format.c_str());
        EXPECT_EQ(span.Format(format.c_str()).str(),
                  hightimetesting::LongestWholePrefix(fullSpan, 127));
    }
}

// String resources used by the tests; the application's own table has neither invalid text.
const StringResource testStrings[] = {
    {61593, "No such moment"},
    {61594, "No such span"},
    {2001, "%H:%M:%S.%s"},
    {2002, "%D days %H h"},
};

class WithStringTable : public testing::Test {
protected:
    void SetUp() override { AfxSetStringTable(testStrings); }
    void TearDown() override { AfxSetStringTable({}); }
};

TEST_F(WithStringTable, TemplatesComeFromResources) {
    EXPECT_EQ(CHighTime(2003, 12, 8, 20, 28, 38, 123).Format(2001), "20:28:38.123");
    EXPECT_EQ(SpanOf({3, 4, 0, 0, 0, 0, 0}).Format(2002), "3 days 04 h");
    // An unknown identifier gives an empty template.
    EXPECT_EQ(CHighTime().Format(9999), "");
    EXPECT_EQ(CHighTimeSpan().Format(9999), "");
}

TEST_F(WithStringTable, InvalidValuesGiveTheirResourceText) {
    CHighTime moment(2003, 13, 1, 0, 0, 0);
    ASSERT_EQ(moment.GetStatus(), HighTimeStatus::invalid);
    CHighTimeSpan span;
    span.SetStatus(HighTimeStatus::invalid);

    EXPECT_EQ(moment.Format("%Y"), "No such moment");
    EXPECT_EQ(moment.Format(2001), "No such moment");
    EXPECT_EQ(span.Format("%D"), "No such span");
    EXPECT_EQ(span.Format(2002), "No such span");
    // A missing template is an empty one for a date-time, but gives nothing at all for a span.
    EXPECT_EQ(moment.Format(static_cast<const char*>(nullptr)), "No such moment");
    EXPECT_EQ(span.Format(static_cast<const char*>(nullptr)), "");
}

TEST(StringFormat, InvalidValuesAreEmptyWithoutResources) {
    AfxSetStringTable({});
    CHighTime moment;
    moment.SetStatus(HighTimeStatus::invalid);
    CHighTimeSpan span;
    span.SetStatus(HighTimeStatus::invalid);
    EXPECT_EQ(moment.Format("%Y"), "");
    EXPECT_EQ(span.Format("%Y"), "");
}

TEST(StringFormat, NullValuesAndMissingTemplatesAreEmpty) {
    CHighTime moment(2003, 12, 8, 20, 28, 38);
    CHighTimeSpan span = SpanOf({1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(moment.Format(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(span.Format(static_cast<const char*>(nullptr)), "");
    moment.SetStatus(HighTimeStatus::null);
    span.SetStatus(HighTimeStatus::null);
    EXPECT_EQ(moment.Format("%Y"), "");
    EXPECT_EQ(span.Format("%D"), "");
    EXPECT_EQ(moment.Format(2001), "");
    EXPECT_EQ(span.Format(2002), "");
}

// The buffer form's text for an invalid value, cut to the buffer.
TEST(BufferFormat, InvalidValuesWriteInvalidDatetime) {
    CHighTime moment(2003, 13, 1, 0, 0, 0);
    CHighTimeSpan span;
    span.SetStatus(HighTimeStatus::invalid);
    struct Case {
        int bufferLength;
        const char* expected;
    };
    for (const Case& c : {Case{64, "Invalid datetime"}, Case{17, "Invalid datetime"},
                          Case{16, "Invalid datetim"}, Case{9, "Invalid "}, Case{1, ""}}) {
        SCOPED_TRACE(c.bufferLength);
        std::array<char, 80> buffer{}; // room beyond the largest length
        buffer.fill('\x7f');
        EXPECT_EQ(moment.Format(buffer.data(), c.bufferLength, "%Y"), buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        buffer.fill('\x7f');
        EXPECT_EQ(span.Format(buffer.data(), c.bufferLength, "%Y"), buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.bufferLength)], '\x7f');
    }
}

// A status that is neither valid nor null, as an archive may carry, formats as an invalid one.
TEST_F(WithStringTable, UnknownStatusesFormatAsInvalid) {
    constexpr auto unknown = static_cast<HighTimeStatus>(7);
    CHighTime moment(2003, 12, 8, 20, 28, 38);
    moment.SetStatus(unknown);
    CHighTimeSpan span;
    span.SetStatus(unknown);
    std::array<char, 64> buffer{};
    EXPECT_STREQ(moment.Format(buffer.data(), 64, "%Y"), "Invalid datetime");
    EXPECT_STREQ(span.Format(buffer.data(), 64, "%Y"), "Invalid datetime");
    EXPECT_EQ(moment.Format("%Y"), "No such moment");
    EXPECT_EQ(span.Format("%Y"), "No such span");
}

// Nothing is written and nullptr comes back for a null value or a missing argument.
TEST(BufferFormat, WritesNothingForNullValuesOrMissingArguments) {
    CHighTime nullMoment;
    nullMoment.SetStatus(HighTimeStatus::null);
    CHighTimeSpan nullSpan;
    nullSpan.SetStatus(HighTimeStatus::null);
    const CHighTime moment(2003, 12, 8, 20, 28, 38);
    const CHighTimeSpan span = SpanOf({1, 0, 0, 0, 0, 0, 0});

    std::array<char, 16> buffer{};
    const std::string untouched = "untouched";
    const auto reset = [&] {
        std::copy_n(untouched.c_str(), untouched.size() + 1, buffer.begin());
    };
    const auto expectNothing = [&](const char* result) {
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(std::string(buffer.data()), untouched);
        reset();
    };
    const int length = static_cast<int>(buffer.size());
    reset();
    expectNothing(nullMoment.Format(buffer.data(), length, "%Y"));
    expectNothing(nullSpan.Format(buffer.data(), length, "%D"));
    expectNothing(moment.Format(nullptr, length, "%Y"));
    expectNothing(span.Format(nullptr, length, "%D"));
    expectNothing(moment.Format(buffer.data(), length, nullptr));
    expectNothing(span.Format(buffer.data(), length, nullptr));
    for (const int badLength : {0, -1}) {
        expectNothing(moment.Format(buffer.data(), badLength, "%Y"));
        expectNothing(span.Format(buffer.data(), badLength, "%D"));
    }
}

} // namespace
