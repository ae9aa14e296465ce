/*
 * Tests of hightime::FormatCalendar, which expands a strftime-style template from a struct tm.
 * Parameterised cases pair a template and one of the fixed calendar records with the exact text
 * expected, covering the plain conversions, the # flag, unknown letters and fields out of range.
 * Further tests switch TZ and restore it to check zone names, cut the output into ever smaller
 * buffers and compare it with a UTF-8-aware prefix, and check random records against glibc's
 * strftime_l in the C locale. Every test that formats into a full buffer goes through Format,
 * which also checks the returned length.
 */
#include "time/strftime.h"

#include "tests/time/hightimetesting.h"
#include "tests/time/utf8prefix.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using hightimetesting::Calendar;

// A Monday evening: 2003-12-08 20:28:38, day 342 of the year.
const std::tm mondayEvening = Calendar(2003, 12, 8, 20, 28, 38, 1, 341);
// A Sunday just after midnight early in January: week 1 counted from Sundays, 0 from Mondays.
const std::tm sundayMidnight = Calendar(2003, 1, 5, 0, 0, 7, 0, 4);
// Noon on a leap day, a Tuesday.
const std::tm leapDayNoon = Calendar(2000, 2, 29, 12, 0, 0, 2, 59);
// Year 5, a Saturday as the %#x case expects; %Y prints it unpadded as "5", while %#x pads it to
// four digits.
const std::tm yearFive = Calendar(5, 1, 1, 0, 0, 0, 6, 0);
// A negative year: tm_year is -1905, and %y still gives the positive "95".
const std::tm yearMinusFive = Calendar(-5, 9, 30, 11, 59, 59, 3, 272);
// A five-digit year: %Y and %#x print every digit rather than cutting to four.
const std::tm yearFiveDigits = Calendar(12345, 9, 3, 13, 4, 5, 4, 245);

// The buffer is zeroed and large enough for every expected text here, so buffer.data() is always
// terminated; the returned length must equal the text's length, so it counts no terminator.
std::string Format(const char* format, const std::tm& calendar) {
    std::array<char, 256> buffer{};
    const std::size_t length =
        hightime::FormatCalendar(buffer.data(), buffer.size(), format, calendar);
    EXPECT_EQ(length, std::string(buffer.data()).size()) << format;
    return buffer.data();
}

// The calendar is held by pointer, and every record it points to is a namespace-scope constant
// that outlives all the test instances.
struct Case {
    const char* format;
    const std::tm* calendar;
    const char* expected;
};

class FormatCalendarTest : public testing::TestWithParam<Case> {};

// One instance per Case from each suite below; the template is added to the failure message to
// tell the cases apart.
TEST_P(FormatCalendarTest, Expands) {
    const Case& c = GetParam();
    EXPECT_EQ(Format(c.format, *c.calendar), c.expected) << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatCalendarTest,
    testing::Values(
        Case{"%a %A %b %B", &mondayEvening, "Mon Monday Dec December"},
        Case{"%a %A %b %B", &sundayMidnight, "Sun Sunday Jan January"},
        Case{"%a %b", &yearFiveDigits, "Thu Sep"}, Case{"%c", &mondayEvening, "12/08/03 20:28:38"},
        Case{"%c", &yearFive, "01/01/05 00:00:00"}, Case{"%x", &mondayEvening, "12/08/03"},
        Case{"%X", &sundayMidnight, "00:00:07"},
        Case{"%d %H %M %S %m", &mondayEvening, "08 20 28 38 12"},
        Case{"%I %p", &mondayEvening, "08 PM"}, Case{"%I %p", &sundayMidnight, "12 AM"},
        Case{"%I %p", &leapDayNoon, "12 PM"}, Case{"%I %p", &yearMinusFive, "11 AM"},
        Case{"%I %p", &yearFiveDigits, "01 PM"}, Case{"%j", &mondayEvening, "342"},
        Case{"%j", &sundayMidnight, "005"}, Case{"%j", &leapDayNoon, "060"},
        Case{"%U %W %w", &mondayEvening, "49 49 1"}, Case{"%U %W %w", &sundayMidnight, "01 00 0"},
        Case{"%U %W %w", &leapDayNoon, "09 09 2"}, Case{"%y %Y", &mondayEvening, "03 2003"},
        Case{"%y %Y", &leapDayNoon, "00 2000"}, Case{"%y %Y", &yearFive, "05 5"},
        Case{"%y %Y", &yearMinusFive, "95 -5"}, Case{"%y %Y", &yearFiveDigits, "45 12345"},
        Case{"%%", &mondayEvening, "%"}, Case{"100%% at %H:%M", &mondayEvening, "100% at 20:28"},
        Case{"Date: %Y-%m-%d, %A.", &mondayEvening, "Date: 2003-12-08, Monday."},
        Case{"", &mondayEvening, ""}, Case{"no conversions", &mondayEvening, "no conversions"}));

// The flag drops leading zeros of numbers, selects the long layouts of %c and %x, and is
// ignored elsewhere.
INSTANTIATE_TEST_SUITE_P(
    AlternateFlag, FormatCalendarTest,
    testing::Values(Case{"%#c", &mondayEvening, "Monday, December 08, 2003 20:28:38"},
                    Case{"%#x", &mondayEvening, "Monday, December 08, 2003"},
                    Case{"%#c", &sundayMidnight, "Sunday, January 05, 2003 00:00:07"},
                    Case{"%#x", &yearFive, "Saturday, January 01, 0005"},
                    Case{"%#x", &yearFiveDigits, "Thursday, September 03, 12345"},
                    Case{"%#d %#m %#H %#M %#S", &sundayMidnight, "5 1 0 0 7"},
                    Case{"%#I %#j %#U %#W %#w", &sundayMidnight, "12 5 1 0 0"},
                    Case{"%#y %#Y", &leapDayNoon, "0 2000"}, Case{"%#y %#Y", &yearFive, "5 5"},
                    Case{"%#j", &mondayEvening, "342"},
                    Case{"%#a %#A %#b %#B %#p %#X %#%", &mondayEvening,
                         "Mon Monday Dec December PM 20:28:38 %"}));

// Other letters write nothing; so does a percent sign (or percent and flag) ending the template.
INSTANTIATE_TEST_SUITE_P(
    UnknownConversions, FormatCalendarTest,
    testing::Values(
        Case{"[%D][%s][%u][%n][%e][%C][%F][%T][%G][%V][%h][%k][%P][%R][%t][%q]", &mondayEvening,
             "[][][][][][][][][][][][][][][][]"},
        Case{"[%#D][%#s][%#q][%#0][% ][%-d][%Ey][%Od]", &mondayEvening, "[][][][][][d][y][d]"},
        Case{"abc%", &mondayEvening, "abc"}, Case{"abc%#", &mondayEvening, "abc"},
        Case{"%", &mondayEvening, ""}, Case{"%%s", &mondayEvening, "%s"},
        Case{"%%%", &mondayEvening, "%"},
        // The letter is a whole character, however many bytes it takes.
        Case{"[%\u00e9][%#\u20ac][%\U0001F600]\u00e9", &mondayEvening, "[][][]\u00e9"}));

// Fields out of their usual range are never used as indexes.
const std::tm outOfRange = [] {
    // Weekday 7 and month 12 are each one past their name tables, so the names come out as "?".
    std::tm calendar{};
    calendar.tm_wday = 7;
    calendar.tm_mon = 12;
    calendar.tm_mday = -3;
    calendar.tm_hour = -1;
    calendar.tm_yday = INT_MAX;
    // With tm_year at INT_MAX the expected %Y is 2147485547, INT_MAX + 1900, so the year must be
    // summed without int overflow; %y 47 is its last two digits, and %j 2147483648 is tm_yday + 1.
    calendar.tm_year = INT_MAX;
    return calendar;
}();
// INT_MIN + 1900 gives the expected %Y -2147481748; %y is 52, the remainder -48 brought up by 100;
// tm_yday + 1 gives %j -2147483647.
const std::tm negativeOutOfRange = [] {
    std::tm calendar{};
    calendar.tm_wday = -1;
    calendar.tm_mon = INT_MIN;
    calendar.tm_hour = 25;
    calendar.tm_yday = INT_MIN;
    calendar.tm_year = INT_MIN;
    return calendar;
}();

// Hour -1 reads as 11 AM and hour 25 as 01 PM, and the week numbers stay far below any overflow.
INSTANTIATE_TEST_SUITE_P(
    OutOfRangeFields, FormatCalendarTest,
    testing::Values(Case{"%a %A %b %B", &outOfRange, "? ? ? ?"},
                    Case{"%a %A %b %B", &negativeOutOfRange, "? ? ? ?"},
                    Case{"%#x", &outOfRange, "?, ? -3, 2147485547"},
                    Case{"%d %I %p %j %Y %y", &outOfRange, "-3 11 AM 2147483648 2147485547 47"},
                    Case{"%I %p %j %Y %y", &negativeOutOfRange, "01 PM -2147483647 -2147481748 52"},
                    Case{"%U %W", &negativeOutOfRange, "-306783377 -306783378"}));

// Both zone conversions give the local standard time's name, whatever tm_isdst says.
class ZoneName : public testing::Test {
protected:
    // TZ is saved before a test changes it so that TearDown can put it back, or unset it if it was
    // absent; tzset then makes the C library read the restored zone again.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            m_savedZone = zone;
        }
    }
    void TearDown() override {
        if (m_savedZone) {
            setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_savedZone;
};

TEST_F(ZoneName, IsTheLocalStandardZone) {
    // A July record marked as daylight time in a zone with a daylight rule, yet every zone
    // conversion, flagged or not, still gives the standard name.
    std::tm summer = Calendar(2003, 7, 1, 12, 0, 0, 2, 181);
    summer.tm_isdst = 1;
    setenv("TZ", "EST5EDT", 1);
    EXPECT_EQ(Format("%z|%Z|%#z|%#Z", summer), "EST|EST|EST|EST");
    setenv("TZ", "JST-9", 1);
    EXPECT_EQ(Format("[%Z]", mondayEvening), "[JST]");
}

// A small buffer keeps the longest prefix of the full text that fits and ends between two
// characters, terminated, and nothing beyond its capacity is touched.
TEST(FormatCalendarCut, KeepsTheLongestPrefixThatFits) {
    // A sentinel that no formatted byte equals; any byte past the capacity that loses it was
    // written.
    constexpr char untouched = '\x7f';
    // The last template mixes two-, three- and four-byte characters, so some cuts fall inside a
    // character.
    for (const char* format : {"%#c", "%A %d %B %Y", "x%%y%j", "%c %p",
                               "%d\u00e9\u20ac\U0001F600%A\U0001F600\u20ac\u00e9%Y"}) {
        const std::string full = Format(format, mondayEvening);
        // Capacities run from zero to two past the full length, covering every cut, the exact fit
        // and spare room.
        for (std::size_t capacity = 0; capacity <= full.size() + 2; ++capacity) {
            std::array<char, 64> buffer{};
            buffer.fill(untouched);
            const std::size_t length =
                hightime::FormatCalendar(buffer.data(), capacity, format, mondayEvening);
            // One byte of the capacity goes to the terminator; at capacity zero nothing is
            // written, so the buffer is not read.
            const std::string expected =
                capacity == 0 ? "" : hightimetesting::LongestWholePrefix(full, capacity - 1);
            SCOPED_TRACE(std::string(format) + " capacity " + std::to_string(capacity));
            EXPECT_EQ(length, expected.size());
            if (capacity > 0) {
                EXPECT_EQ(std::string(buffer.data()), expected);
            }
            // ASSERT stops at the first stray write, since later bytes would only repeat the
            // failure.
            for (std::size_t at = capacity; at < buffer.size(); ++at) {
                ASSERT_EQ(buffer[at], untouched) << "written at " << at;
            }
        }
    }
}

// Where the C locale of glibc gives a conversion the same meaning, glibc's strftime is an
// independent oracle.
TEST(FormatCalendarOracle, AgreesWithTheCLibraryInTheCLocale) {
    // A separate C locale lets strftime_l ignore whatever locale the process has set.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, nullptr);
    // Only conversions whose glibc C-locale output is the same as FormatCalendar's are compared.
    const std::vector<std::string> formats = {
        "%a",
        "%A",
        "%b",
        "%B",
        "%d",
        "%H",
        "%I",
        "%j",
        "%m",
        "%M",
        "%p",
        "%S",
        "%U",
        "%w",
        "%W",
        "%y",
        "%Y",
        "%%",
        "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %y %Y %%"};
    // A fixed seed makes every run test the same 2000 records.
    std::mt19937 random(20031208);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 2000; ++round) {
        std::tm calendar{};
        // tm_year from -4000 to 12000 spans negative, short and five-digit years; weekday and day
        // of year are drawn apart from the date, since both functions only read the fields.
        calendar.tm_year = between(-4000, 12000);
        calendar.tm_mon = between(0, 11);
        calendar.tm_mday = between(1, 31);
        calendar.tm_hour = between(0, 23);
        calendar.tm_min = between(0, 59);
        calendar.tm_sec = between(0, 60);
        calendar.tm_wday = between(0, 6);
        calendar.tm_yday = between(0, 365);
        for (const std::string& format : formats) {
            std::array<char, 256> expected{};
            // The zeroed buffer keeps the expected text terminated.
            strftime_l(expected.data(), expected.size(), format.c_str(), &calendar, cLocale);
            ASSERT_EQ(Format(format.c_str(), calendar), expected.data())
                << format << " year " << calendar.tm_year + 1900 << " yday " << calendar.tm_yday
                << " wday " << calendar.tm_wday;
        }
    }
    freelocale(cLocale);
}

} // namespace
