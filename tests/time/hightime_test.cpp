// CHighTime: composition edge cases, status handling, the platform sources and the conversions
// back out.
#include "framework/clock/crttime.h"
#include "framework/clock/oledatetime.h"
#include "tests/support/scopedvariable.h"
#include "tests/time/clibrarylocaltime.h"
#include "tests/time/hightimetesting.h"
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>

using namespace hightimetesting;

namespace {

constexpr std::int64_t countOf1970 = 116'444'736'000'000'000;

// A count unlike any a test composes, to see whether a failed operation kept it.
constexpr std::int64_t earlierCount = 123'456'789'012'345'678;

struct CompositionCase {
    const char* name;
    Fields parts; // only the first nine are read
    Fields expected;
    std::optional<std::int64_t> count;
    friend void PrintTo(const CompositionCase& c, std::ostream* out) { *out << c.name; }
};

class Composition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(Composition, BreaksDownToTheExpectedMoment) {
    const CompositionCase& c = GetParam();
    const CHighTime time = Composed(c.parts);
    ASSERT_EQ(time.GetStatus(), HighTimeStatus::valid);
    EXPECT_EQ(Observed(time), c.expected);
    if (c.count) {
        EXPECT_EQ(TicksOf(time), *c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Composition,
    ::testing::Values(CompositionCase{"UnixEpoch",
                                      {1970, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {1970, 1, 1, 0, 0, 0, 0, 0, 0, 1, 5},
                                      countOf1970},
                      CompositionCase{"AllNineParts",
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 789, 0, 0},
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 800, 342, 2},
                                      127'153'889'181'234'568},
                      CompositionCase{"Nanosecond749RoundsDown",
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 749, 0, 0},
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 700, 342, 2},
                                      127'153'889'181'234'567},
                      CompositionCase{"Nanosecond750RoundsUp",
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 750, 0, 0},
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 800, 342, 2},
                                      127'153'889'181'234'568},
                      CompositionCase{"Nanosecond999CarriesIntoTheMicrosecond",
                                      {2003, 12, 8, 20, 28, 38, 123, 456, 999, 0, 0},
                                      {2003, 12, 8, 20, 28, 38, 123, 457, 0, 342, 2},
                                      std::nullopt},
                      CompositionCase{"February29OfACommonYearIsMarch1",
                                      {2003, 2, 29, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {2003, 3, 1, 0, 0, 0, 0, 0, 0, 60, 7},
                                      std::nullopt},
                      CompositionCase{"Day0OfMarchIsTheLeapDay",
                                      {2004, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {2004, 2, 29, 0, 0, 0, 0, 0, 0, 60, 1},
                                      std::nullopt},
                      CompositionCase{"NegativeDayCountsBackFromTheMonth",
                                      {2004, 3, -1, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {2004, 2, 28, 0, 0, 0, 0, 0, 0, 59, 7},
                                      std::nullopt},
                      CompositionCase{"Hour24IsTheNextYear",
                                      {2003, 12, 31, 24, 0, 0, 0, 0, 0, 0, 0},
                                      {2004, 1, 1, 0, 0, 0, 0, 0, 0, 1, 5},
                                      std::nullopt},
                      CompositionCase{"Millisecond1000IsOneMoreSecond",
                                      {2003, 12, 31, 23, 59, 59, 1000, 0, 0, 0, 0},
                                      {2004, 1, 1, 0, 0, 0, 0, 0, 0, 1, 5},
                                      std::nullopt},
                      CompositionCase{"TwoBillionNanosecondsAreTwoSeconds",
                                      {2003, 1, 1, 0, 0, 0, 0, 0, 2'000'000'000, 0, 0},
                                      {2003, 1, 1, 0, 0, 2, 0, 0, 0, 1, 4},
                                      std::nullopt},
                      CompositionCase{"February29Of1900IsMarch1",
                                      {1900, 2, 29, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {1900, 3, 1, 0, 0, 0, 0, 0, 0, 60, 5},
                                      std::nullopt},
                      CompositionCase{"February29Of2000Stays",
                                      {2000, 2, 29, 0, 0, 0, 0, 0, 0, 0, 0},
                                      {2000, 2, 29, 0, 0, 0, 0, 0, 0, 60, 3},
                                      std::nullopt},
                      CompositionCase{"CarryPastTheLastAcceptedYear",
                                      {29000, 12, 31, 23, 59, 59, 999, 999, 999, 0, 0},
                                      {29001, 1, 1, 0, 0, 0, 0, 0, 0, 1, 5},
                                      8'646'604'416'000'000'000}),
    [](const auto& info) { return info.param.name; });

TEST(CHighTime, DefaultIsTheFirstMomentOf1601) {
    const CHighTime time;
    EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
    EXPECT_EQ(TicksOf(time), 0);
    EXPECT_EQ(Observed(time), (Fields{1601, 1, 1, 0, 0, 0, 0, 0, 0, 1, 2}));
}

void ExpectUnreadableAsTimePoint(const CHighTime& time) {
    std::chrono::system_clock::time_point point{std::chrono::seconds{42}};
    EXPECT_EQ(time.GetAsTimePoint(point), FALSE);
    EXPECT_EQ(point.time_since_epoch(), std::chrono::seconds{42});
}

// Every accessor -1, and the conversions out refuse, leaving their target alone.
void ExpectUnreadable(const CHighTime& time) {
    EXPECT_EQ(Observed(time), (Fields{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    SYSTEMTIME untouched{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(time.GetAsSystemTime(untouched), FALSE);
    EXPECT_EQ(untouched.wYear, 1);
    EXPECT_EQ(untouched.wMilliseconds, 8);
    ExpectUnreadableAsTimePoint(time);
}

struct RejectedCase {
    const char* name;
    Fields parts;
    friend void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }
};

class RejectedComposition : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedComposition, ConstructsAnInvalidValueWithCountZero) {
    const CHighTime time = Composed(GetParam().parts);
    EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
    EXPECT_EQ(TicksOf(time), 0);
    ExpectUnreadable(time);
}

TEST_P(RejectedComposition, SetDateTimeKeepsThePreviousCount) {
    const Fields& p = GetParam().parts;
    CHighTime time = MomentAt(earlierCount);
    EXPECT_EQ(time.SetDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond,
                               p.microsecond, p.nanosecond),
              FALSE);
    EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
    EXPECT_EQ(TicksOf(time), earlierCount);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RejectedComposition,
    ::testing::Values(
        RejectedCase{"Year29001", {29001, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"YearMinus29001", {-29001, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"Month0", {2003, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"Month13", {2003, 13, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"MonthMinus1", {2003, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Negative time fields are refused rather than read as huge numbers.
        RejectedCase{"NegativeHour", {2003, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"NegativeMinute", {2003, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"NegativeSecond", {2003, 1, 1, 0, 0, -1, 0, 0, 0, 0, 0}},
        RejectedCase{"NegativeMillisecond", {2003, 1, 1, 0, 0, 0, -1, 0, 0, 0, 0}},
        RejectedCase{"NegativeMicrosecond", {2003, 1, 1, 0, 0, 0, 0, -1, 0, 0, 0}},
        RejectedCase{"NegativeNanosecond", {2003, 1, 1, 0, 0, 0, 0, 0, -1, 0, 0}},
        // Moments beyond the 64-bit count are refused rather than wrapped.
        RejectedCase{"YearMinus29000DoesNotFit", {-29000, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"DayOffsetBeyondTheCount", {29000, 12, INT_MAX, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"DayOffsetBeforeTheCount", {-27000, 1, INT_MIN, 0, 0, 0, 0, 0, 0, 0, 0}},
        RejectedCase{"HourCarryBeyondTheCount", {29000, 1, 1, INT_MAX, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(CHighTime, CompositionRevivesAnInvalidOrNullValue) {
    for (const HighTimeStatus status : {HighTimeStatus::invalid, HighTimeStatus::null}) {
        CHighTime time;
        time.SetStatus(status);
        EXPECT_EQ(time.SetDateTime(1970, 1, 1, 0, 0, 0), TRUE);
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
        EXPECT_EQ(TicksOf(time), countOf1970);
    }
}

TEST(CHighTime, NullStatusKeepsTheCount) {
    CHighTime time(2003, 12, 8, 20, 28, 38, 123, 456, 789);
    const Fields readable = Observed(time);
    time.SetStatus(HighTimeStatus::null);
    EXPECT_EQ(time.GetStatus(), HighTimeStatus::null);
    ExpectUnreadable(time);
    time.SetStatus(HighTimeStatus::valid);
    EXPECT_EQ(Observed(time), readable);
    EXPECT_EQ(TicksOf(time), 127'153'889'181'234'568);
}

TEST(CHighTime, GetAsSystemTimeFillsEveryFieldToTheMillisecond) {
    const CHighTime time(2003, 12, 8, 20, 28, 38, 123, 456, 789);
    SYSTEMTIME broken{};
    ASSERT_EQ(time.GetAsSystemTime(broken), TRUE);
    EXPECT_EQ(broken.wYear, 2003);
    EXPECT_EQ(broken.wMonth, 12);
    EXPECT_EQ(broken.wDayOfWeek, 1); // Monday, counting from Sunday = 0
    EXPECT_EQ(broken.wDay, 8);
    EXPECT_EQ(broken.wHour, 20);
    EXPECT_EQ(broken.wMinute, 28);
    EXPECT_EQ(broken.wSecond, 38);
    EXPECT_EQ(broken.wMilliseconds, 123);
}

TEST(CHighTime, GetAsSystemTimeCutsAYearBefore0To16Bits) {
    const CHighTime time(-1, 12, 31, 0, 0, 0);
    SYSTEMTIME broken{};
    ASSERT_EQ(time.GetAsSystemTime(broken), TRUE);
    EXPECT_EQ(broken.wYear, 0xFFFF);
    EXPECT_EQ(broken.wMonth, 12);
    EXPECT_EQ(broken.wDay, 31);
}

// SYSTEMTIME and FILETIME carry no time zone.

TEST(CHighTime, FromSystemTimeTakesTheFieldsAndIgnoresTheWeekday) {
    const SYSTEMTIME source{2003, 12, 6, 8, 20, 28, 38, 123}; // the weekday is wrong on purpose
    const CHighTime constructed(source);
    CHighTime assigned = MomentAt(earlierCount);
    assigned = source;
    for (const CHighTime& time : {constructed, assigned}) {
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
        EXPECT_EQ(Observed(time), (Fields{2003, 12, 8, 20, 28, 38, 123, 0, 0, 342, 2}));
    }
}

TEST(CHighTime, FromAnImpossibleSystemTimeIsInvalidAndKeepsTheCount) {
    for (const SYSTEMTIME& source :
         {SYSTEMTIME{2003, 0, 0, 8, 0, 0, 0, 0}, SYSTEMTIME{2003, 13, 0, 8, 0, 0, 0, 0},
          SYSTEMTIME{65535, 1, 0, 1, 0, 0, 0, 0}}) {
        CHighTime time = MomentAt(earlierCount);
        time = source;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
        EXPECT_EQ(TicksOf(time), earlierCount);
    }
}

struct FileTimeCase {
    const char* name;
    std::uint64_t fileTime;
    std::optional<std::int64_t> count; // nothing: invalid, the previous count kept
    friend void PrintTo(const FileTimeCase& c, std::ostream* out) { *out << c.name; }
};

class FromFileTime : public ::testing::TestWithParam<FileTimeCase> {};

TEST_P(FromFileTime, TakesTheCountToTheMillisecond) {
    const FileTimeCase& c = GetParam();
    CHighTime time = MomentAt(earlierCount);
    time = FILETIME{static_cast<DWORD>(c.fileTime), static_cast<DWORD>(c.fileTime >> 32)};
    if (c.count) {
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
        EXPECT_EQ(TicksOf(time), *c.count);
    } else {
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
        EXPECT_EQ(TicksOf(time), earlierCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FromFileTime,
    ::testing::Values(
        FileTimeCase{"Zero", 0, 0}, FileTimeCase{"UnixEpoch", countOf1970, countOf1970},
        FileTimeCase{"SubMillisecondsDropped", 127'153'889'181'234'568, 127'153'889'181'230'000},
        // The platform's conversion refuses a count with its top bit set.
        FileTimeCase{"TopBitSet", 0x8000'0000'0000'0000, std::nullopt},
        FileTimeCase{"AllBitsSet", 0xFFFF'FFFF'FFFF'FFFF, std::nullopt},
        // The largest file time converts, but its year 30828 is past what a composition takes.
        FileTimeCase{"LargestCountIsPastYear29000", 0x7FFF'FFFF'FFFF'FFFF, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(CHighTime, FromOleDateTime) {
    CHighTime time = MomentAt(earlierCount);
    time = COleDateTime(2003, 12, 8, 20, 28, 38);
    EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
    EXPECT_EQ(Observed(time), (Fields{2003, 12, 8, 20, 28, 38, 0, 0, 0, 342, 2}));
}

TEST(CHighTime, FromAnInvalidOrNullOleDateTimeIsInvalidAndKeepsTheCount) {
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    for (const COleDateTime& source : {COleDateTime(2003, 13, 8, 0, 0, 0), nullDate}) {
        CHighTime time = MomentAt(earlierCount);
        time = source;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
        EXPECT_EQ(TicksOf(time), earlierCount);
    }
}

// Sources that name an instant are read as local time: each test runs under a fixed time zone
// and checks against the C library's own local-time conversion.
// Where the C library cannot convert an instant (Windows' refuses any before 1970), a value made
// from it is invalid.
class LocalTime : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_zone.emplace("TZ", GetParam());
        ReadTimeZoneAfresh();
    }
    void TearDown() override {
        m_zone.reset();
        ReadTimeZoneAfresh();
    }

private:
    std::optional<testsupport::ScopedVariable> m_zone;
};

// The calendar fields the C library gives the second, with the given sub-second fields; nothing
// where it cannot convert the second.
std::optional<Fields> LocalFields(std::time_t seconds, int millisecond, int microsecond,
                                  int nanosecond) {
    const std::optional<std::tm> converted = CLibraryLocalTime(seconds);
    if (!converted) {
        return std::nullopt;
    }
    const std::tm& local = *converted;
    return Fields{local.tm_year + 1900, local.tm_mon + 1,  local.tm_mday,    local.tm_hour,
                  local.tm_min,         local.tm_sec,      millisecond,      microsecond,
                  nanosecond,           local.tm_yday + 1, local.tm_wday + 1};
}

// A value made from an instant: the expected local fields, or invalid where there are none.
void ExpectLocal(const CHighTime& time, const std::optional<Fields>& expected) {
    if (expected) {
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid);
        EXPECT_EQ(Observed(time), *expected);
    } else {
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid);
    }
}

// Around the epoch, before it, across both clock changes of 2021 in central Europe, before
// 1601, and far ahead.
constexpr std::time_t instants[] = {0,
                                    1'000'000'000,
                                    -1'000'000'000,
                                    1'616'893'199,
                                    1'616'893'200,
                                    1'635'641'999,
                                    1'635'642'000,
                                    -11'644'473'600,
                                    -30'000'000'000,
                                    800'000'000'000};

TEST_P(LocalTime, FromTimeT) {
    for (const std::time_t seconds : instants) {
        if (seconds < 0) {
            continue; // see timetsource_test.cpp
        }
        SCOPED_TRACE(seconds);
        CHighTime time;
        time = seconds;
        ExpectLocal(time, LocalFields(seconds, 0, 0, 0));
        if (const std::optional<std::tm> local = CLibraryLocalTime(seconds)) {
            // The wall-clock count is the instant's count moved by the zone's offset.
            EXPECT_EQ(TicksOf(time),
                      countOf1970 + (seconds + LocalOffsetAt(seconds, *local)) * ticksPerSecond);
        }
    }
}

// An instant in a year the C library can still give, though not with 1900 added in an int: its
// tm_year lies within 1,000 of INT_MAX.
constexpr std::time_t nearTheLastYearOfTm =
    (std::time_t{INT_MAX} - 1'000 + 1'900 - 1'970) * 31'556'952; // average Gregorian year

TEST_P(LocalTime, TheCLibraryGivesAYearNearTheLastOfTm) {
    const std::optional<std::tm> local = CLibraryLocalTime(nearTheLastYearOfTm);
    if (!local) {
        GTEST_SKIP() << "this C library converts no year that far ahead";
    }
    EXPECT_GT(local->tm_year, INT_MAX - 1'900);
}

TEST_P(LocalTime, FromTimeTBeyondTheCalendarIsInvalidAndKeepsTheCount) {
    // The first converts to a year past 29,000, the second to one past INT_MAX; the C library
    // cannot convert the others.
    for (const std::time_t seconds :
         {std::time_t{1'000'000'000'000}, nearTheLastYearOfTm,
          std::numeric_limits<std::time_t>::max(), std::numeric_limits<std::time_t>::min()}) {
        CHighTime time = MomentAt(earlierCount);
        time = seconds;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid) << seconds;
        EXPECT_EQ(TicksOf(time), earlierCount) << seconds;
    }
}

TEST_P(LocalTime, FromCTime) {
    for (const std::time_t seconds : instants) {
        SCOPED_TRACE(seconds);
        CHighTime time;
        time = CTime(seconds);
        ExpectLocal(time, LocalFields(seconds, 0, 0, 0));
    }
}

struct SubSecondCase {
    std::time_t seconds;
    std::int64_t nanoseconds;
    std::time_t expectedSecond;
    int millisecond, microsecond, nanosecond;
};

// Nanoseconds round to the nearest 100 (halves up) and may leave 0..999,999,999.
constexpr SubSecondCase subSecondCases[] = {
    {1'000'000'000, 0, 1'000'000'000, 0, 0, 0},
    {1'000'000'000, 123'456'789, 1'000'000'000, 123, 456, 800},
    {1'000'000'000, 123'456'749, 1'000'000'000, 123, 456, 700},
    {1'000'000'000, 999'999'950, 1'000'000'001, 0, 0, 0},
    {1'000'000'000, -250'000'000, 999'999'999, 750, 0, 0},
    {1'000'000'000, 2'500'000'000, 1'000'000'002, 500, 0, 0},
    {-1, 500'000'000, -1, 500, 0, 0},
    {1'616'893'199, 999'999'900, 1'616'893'199, 999, 999, 900},
};

TEST_P(LocalTime, FromTimespec) {
    using Nanoseconds = decltype(timespec::tv_nsec);
    for (const SubSecondCase& c : subSecondCases) {
        if (c.nanoseconds > std::numeric_limits<Nanoseconds>::max()) {
            continue; // a timespec here cannot hold it
        }
        SCOPED_TRACE(std::to_string(c.seconds) + " s " + std::to_string(c.nanoseconds) + " ns");
        CHighTime time;
        time = timespec{c.seconds, static_cast<Nanoseconds>(c.nanoseconds)};
        ExpectLocal(time,
                    LocalFields(c.expectedSecond, c.millisecond, c.microsecond, c.nanosecond));
    }
}

// Seconds and nanoseconds at the ends of their ranges, where normalising them would overflow,
// and instants in years no calendar field can hold.
TEST_P(LocalTime, FromTimespecBeyondTheCalendarIsInvalidAndKeepsTheCount) {
    constexpr std::time_t most = std::numeric_limits<std::time_t>::max();
    constexpr std::time_t least = std::numeric_limits<std::time_t>::min();
    constexpr long mostNanoseconds = std::numeric_limits<long>::max();
    constexpr long leastNanoseconds = std::numeric_limits<long>::min();
    const timespec cases[] = {
        {most, 2'000'000'000},
        {most, 999'999'999},
        {most, mostNanoseconds},
        {most, -1},
        {most, leastNanoseconds},
        {least, -1},
        {least, 0},
        {least, 999'999'999},
        {least, leastNanoseconds},
        {least, mostNanoseconds},
        {nearTheLastYearOfTm, 0},
    };
    for (const timespec& c : cases) {
        CHighTime time = MomentAt(earlierCount);
        time = c;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid) << c.tv_sec << " s " << c.tv_nsec;
        EXPECT_EQ(TicksOf(time), earlierCount) << c.tv_sec << " s " << c.tv_nsec;
    }
}

// Nanoseconds far beyond a second carry into the seconds.
TEST_P(LocalTime, FromTimespecCarriesLargeNanoseconds) {
    if (sizeof(long) < 8) {
        GTEST_SKIP() << "a timespec here holds no more than about two seconds of nanoseconds";
    }
    constexpr long mostNanoseconds = std::numeric_limits<long>::max();
    constexpr long leastNanoseconds = std::numeric_limits<long>::min();
    // 9,223,372,036.854775807 s and its negative, one nanosecond further.
    const struct {
        timespec time;
        std::time_t expectedSecond;
        int millisecond, microsecond, nanosecond;
    } cases[] = {
        {{-9'000'000'000, mostNanoseconds}, 223'372'036, 854, 775, 800},
        {{9'000'000'000, leastNanoseconds}, -223'372'037, 145, 224, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.time.tv_sec) + " s " + std::to_string(c.time.tv_nsec) +
                     " ns");
        CHighTime time;
        time = c.time;
        ExpectLocal(time,
                    LocalFields(c.expectedSecond, c.millisecond, c.microsecond, c.nanosecond));
    }
}

// The earliest and the latest time point lie well inside the calendar.
TEST_P(LocalTime, FromTheEndsOfATimePoint) {
    using namespace std::chrono;
    // A time point counts nanoseconds here: its ends are 1677-09-21 00:12:43.145224192 and
    // 2262-04-11 23:47:16.854775807 UTC, which round to whole ticks within their second.
    static_assert(std::is_same_v<system_clock::duration, nanoseconds>);
    const struct {
        system_clock::time_point point;
        std::time_t expectedSecond;
        int millisecond, microsecond, nanosecond;
    } cases[] = {
        {system_clock::time_point::min(), -9'223'372'037, 145, 224, 200},
        {system_clock::time_point::max(), 9'223'372'036, 854, 775, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedSecond);
        CHighTime time;
        time = c.point;
        ExpectLocal(time,
                    LocalFields(c.expectedSecond, c.millisecond, c.microsecond, c.nanosecond));
    }
}

TEST_P(LocalTime, FromTimePoint) {
    for (const SubSecondCase& c : subSecondCases) {
        const std::chrono::system_clock::time_point point{
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds{c.seconds} + std::chrono::nanoseconds{c.nanoseconds})};
        SCOPED_TRACE(std::to_string(c.seconds) + " s " + std::to_string(c.nanoseconds) + " ns");
        CHighTime time;
        time = point;
        ExpectLocal(time,
                    LocalFields(c.expectedSecond, c.millisecond, c.microsecond, c.nanosecond));
    }
}

// Whether the C library gives the local time of the instant and the local offset stays the same
// within an hour of it (near a change a local time may be ambiguous).
bool ConvertibleAwayFromAClockChange(std::time_t seconds) {
    std::optional<std::time_t> offset;
    for (const std::time_t around : {seconds - 3600, seconds, seconds + 3600}) {
        const std::optional<std::tm> local = CLibraryLocalTime(around);
        if (!local || (offset && *offset != LocalOffsetAt(around, *local))) {
            return false;
        }
        offset = LocalOffsetAt(around, *local);
    }
    return true;
}

TEST_P(LocalTime, TimePointRoundTripsThroughLocalTime) {
    using namespace std::chrono;
    // What a time point can hold, 1677 to 2262, in whole ticks, where the C library converts it.
    const std::int64_t limit = duration_cast<seconds>(system_clock::duration::max()).count() - 1;
    std::mt19937_64 random{1970};
    std::uniform_int_distribution<std::int64_t> secondsSinceEpoch{-limit, limit};
    std::uniform_int_distribution<std::int64_t> ticksWithinSecond{0, 9'999'999};
    int checked = 0;
    while (checked < 2'000) {
        const std::time_t secondsPart = secondsSinceEpoch(random);
        if (!ConvertibleAwayFromAClockChange(secondsPart)) {
            continue;
        }
        const system_clock::time_point point{
            duration_cast<system_clock::duration>(seconds{secondsPart}) +
            duration_cast<system_clock::duration>(nanoseconds{ticksWithinSecond(random) * 100})};
        CHighTime time;
        time = point;
        system_clock::time_point back{};
        ASSERT_EQ(time.GetAsTimePoint(back), TRUE) << secondsPart;
        ASSERT_EQ(back, point) << secondsPart;
        ++checked;
    }
}

TEST_P(LocalTime, TimePointRoundTripsRightAfterTheSpringClockChange) {
    // 2021-03-28 01:00:00 UTC; in central Europe 03:00 summer time, the hour before skipped.
    const std::chrono::system_clock::time_point point{std::chrono::seconds{1'616'893'200}};
    CHighTime time;
    time = point;
    std::chrono::system_clock::time_point back{};
    ASSERT_EQ(time.GetAsTimePoint(back), TRUE);
    EXPECT_EQ(back, point);
}

TEST_P(LocalTime, GetAsTimePointRefusesMomentsATimePointCannotHold) {
    for (const CHighTime& time :
         {CHighTime(), CHighTime(1677, 1, 1, 0, 0, 0), CHighTime(2263, 1, 1, 0, 0, 0),
          CHighTime(29000, 1, 1, 0, 0, 0)}) {
        ASSERT_EQ(time.GetStatus(), HighTimeStatus::valid);
        ExpectUnreadableAsTimePoint(time);
    }
}

TEST_P(LocalTime, NowLiesBetweenTwoReadingsOfTheClock) {
    using namespace std::chrono;
    const auto before = floor<milliseconds>(system_clock::now());
    const CHighTime now = CHighTime::Now();
    const auto after = system_clock::now();
    CHighTime earliest;
    earliest = before;
    CHighTime latest;
    latest = after;
    EXPECT_EQ(now.GetStatus(), HighTimeStatus::valid);
    EXPECT_LE(TicksOf(earliest), TicksOf(now));
    EXPECT_LE(TicksOf(now), TicksOf(latest));
    EXPECT_EQ(now.GetMicrosecond(), 0);
    EXPECT_EQ(now.GetNanosecond(), 0);
}

// mktime gives -1 for the second before 1970 and for an instant it cannot give alike. Which of
// the two it is follows from whether the C library converts that second, not from an error
// number left behind: glibc reads a zone it has not seen yet from within mktime, and its look for
// a zone file of that name fails even as mktime succeeds. So each case names a zone of its own.
// (Windows' C run-time gives no instant for a local time before 1970, even one after 1970 UTC:
// the cases stay clear of those.)
TEST(CHighTime, GetAsTimePointGivesTheSecondBefore1970WhereTheCLibraryConvertsIt) {
    using namespace std::chrono;
    const struct {
        const char* zone;
        std::time_t offset; // east of UTC
        std::time_t seconds;
    } cases[] = {
        {"QVA0", 0, -1}, {"QVB-1", 3'600, -1},      {"QVC5", -18'000, -1},     {"QVD0", 0, -2},
        {"QVE0", 0, 0},  {"QVF-1", 3'600, -86'400}, {"QVG5", -18'000, 18'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
        const testsupport::ScopedVariable zone("TZ", c.zone);
#ifdef _WIN32
        // Windows' C run-time reads the variable only when told to.
        ReadTimeZoneAfresh();
#endif
        const sys_seconds wallClock{seconds{c.seconds + c.offset}};
        const sys_days day = floor<days>(wallClock);
        const year_month_day date{day};
        const hh_mm_ss timeOfDay{wallClock - day};
        const CHighTime local(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                              static_cast<unsigned>(date.day()),
                              static_cast<std::int32_t>(timeOfDay.hours().count()),
                              static_cast<std::int32_t>(timeOfDay.minutes().count()),
                              static_cast<std::int32_t>(timeOfDay.seconds().count()));
        system_clock::time_point point{seconds{42}};
        const BOOL converted = local.GetAsTimePoint(point);
        if (CLibraryLocalTime(c.seconds)) {
            EXPECT_EQ(converted, TRUE);
            EXPECT_EQ(point, system_clock::time_point{seconds{c.seconds}});
        } else {
            EXPECT_EQ(converted, FALSE);
            EXPECT_EQ(point.time_since_epoch(), seconds{42});
        }
    }
    ReadTimeZoneAfresh();
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalTime,
                         ::testing::Values("UTC0", "CET-1CEST,M3.5.0,M10.5.0/3",
                                           "EST5EDT,M3.2.0,M11.1.0"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

} // namespace
