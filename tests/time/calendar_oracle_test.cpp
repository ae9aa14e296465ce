// The calendar arithmetic checked against the standard library's calendar: composition and
// breakdown must agree with std::chrono's proleptic Gregorian calendar for every moment whose
// count fits, before 1601 as well as after it.
#include "tests/time/hightimetesting.h"
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

using namespace std::chrono;
using namespace hightimetesting;

namespace {

using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr sys_days origin{year{1601} / January / 1};
constexpr std::int64_t largestCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallestCount = std::numeric_limits<std::int64_t>::min();

// What the standard calendar says lies `withinDay` ticks into the day `dayOffset` days after
// 1601-01-01.
Fields ChronoFields(std::int64_t dayOffset, std::int64_t withinDay) {
    const sys_days day = origin + days{dayOffset};
    const year_month_day date{day};
    const hh_mm_ss time{Ticks{withinDay}};
    const std::int64_t subSecond = time.subseconds().count();
    return Fields{static_cast<int>(date.year()),
                  static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())),
                  static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<int>(subSecond / 10'000),
                  static_cast<int>(subSecond / 10 % 1'000),
                  static_cast<int>(subSecond % 10 * 100),
                  static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1,
                  static_cast<int>(weekday{day}.c_encoding()) + 1};
}

Fields ChronoBreakDown(std::int64_t ticks) {
    std::int64_t dayOffset = ticks / ticksPerDay;
    std::int64_t withinDay = ticks % ticksPerDay;
    if (withinDay < 0) {
        withinDay += ticksPerDay;
        --dayOffset;
    }
    return ChronoFields(dayOffset, withinDay);
}

// The count the standard calendar gives a valid calendar date and time of day, the nanoseconds
// rounded to the nearest tick, halves up.
std::int64_t ChronoCompose(const Fields& f) {
    const sys_days day{year{f.year} / f.month / f.day};
    const auto timeOfDay = hours{f.hour} + minutes{f.minute} + seconds{f.second} +
                           milliseconds{f.millisecond} + microseconds{f.microsecond};
    return (day - origin).count() * ticksPerDay + duration_cast<Ticks>(timeOfDay).count() +
           (f.nanosecond + 50) / 100;
}

// The count of any nine fields by the standard calendar's first of the month and 128-bit sums,
// which no field can overflow; nothing where our rules refuse the fields: a year outside
// -29,000..29,000, a month outside 1..12, a negative time field, or a count beyond 64 bits.
std::optional<std::int64_t> ExactCount(const Fields& f) {
    if (f.year < -29'000 || f.year > 29'000 || f.month < 1 || f.month > 12 || f.hour < 0 ||
        f.minute < 0 || f.second < 0 || f.millisecond < 0 || f.microsecond < 0 ||
        f.nanosecond < 0) {
        return std::nullopt;
    }
    const sys_days firstOfMonth{year{f.year} / month{static_cast<unsigned>(f.month)} / 1};
    const __int128 days = __int128{(firstOfMonth - origin).count()} + f.day - 1;
    const __int128 seconds = (__int128{f.hour} * 60 + f.minute) * 60 + f.second;
    const __int128 microseconds = (seconds * 1000 + f.millisecond) * 1000 + f.microsecond;
    const __int128 count =
        days * ticksPerDay + microseconds * 10 + (__int128{f.nanosecond} + 50) / 100;
    if (count < smallestCount || count > largestCount) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(count);
}

std::int64_t CountOfDay(year_month_day date) {
    return (sys_days{date} - origin).count() * ticksPerDay;
}

// Random moments between two counts: each breaks down as the standard calendar says, and its
// fields compose back to the same count.
void ExpectRandomMomentsAgree(std::int64_t first, std::int64_t last, std::uint64_t seed) {
    std::mt19937_64 random{seed};
    std::uniform_int_distribution<std::int64_t> counts{first, last};
    for (int i = 0; i < 200'000; ++i) {
        const std::int64_t count = counts(random);
        const Fields expected = ChronoBreakDown(count);
        ASSERT_EQ(Observed(MomentAt(count)), expected) << "count " << count;
        const CHighTime composed = Composed(expected);
        ASSERT_EQ(composed.GetStatus(), HighTimeStatus::valid) << expected;
        ASSERT_EQ(TicksOf(composed), count) << expected;
    }
}

// Every day of the years composes to the standard calendar's count and breaks down to its date,
// weekday and day of the year.
void ExpectEveryDayRoundTrips(int firstYear, int lastYear) {
    const sys_days end{year{lastYear + 1} / January / 1};
    for (sys_days day{year{firstYear} / January / 1}; day < end; day += days{1}) {
        const year_month_day date{day};
        const int yearNumber = static_cast<int>(date.year());
        const auto monthNumber = static_cast<unsigned>(date.month());
        const auto dayNumber = static_cast<unsigned>(date.day());
        const Fields midnight{yearNumber,
                              static_cast<int>(monthNumber),
                              static_cast<int>(dayNumber),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0};
        const CHighTime composed = Composed(midnight);
        ASSERT_EQ(TicksOf(composed), CountOfDay(date)) << midnight;

        SYSTEMTIME broken{};
        ASSERT_TRUE(composed.GetAsSystemTime(broken)) << midnight;
        ASSERT_EQ(composed.GetYear(), yearNumber);
        ASSERT_EQ(broken.wYear, static_cast<WORD>(yearNumber)) << midnight;
        ASSERT_EQ(broken.wMonth, monthNumber) << midnight;
        ASSERT_EQ(broken.wDay, dayNumber) << midnight;
        ASSERT_EQ(broken.wDayOfWeek, weekday{day}.c_encoding()) << midnight;
        ASSERT_EQ(composed.GetDayOfYear(), (day - sys_days{date.year() / January / 1}).count() + 1)
            << midnight;
    }
}

// Around every month end of the years: the last tick of the month and the first of the next,
// Feb 29 and March 0 given in any year, and day 32 of December.
void ExpectMonthEndsAgree(int firstYear, int lastYear) {
    for (int yearNumber = firstYear; yearNumber <= lastYear; ++yearNumber) {
        for (unsigned monthNumber = 1; monthNumber <= 12; ++monthNumber) {
            const year_month_day_last monthEnd{year{yearNumber} / month{monthNumber} / last};
            const int lastDay = static_cast<int>(static_cast<unsigned>(monthEnd.day()));
            const Fields lastTick{
                yearNumber, static_cast<int>(monthNumber), lastDay, 23, 59, 59, 999, 999, 900, 0,
                0};
            const std::int64_t count = ChronoCompose(lastTick);
            const CHighTime composed = Composed(lastTick);
            ASSERT_EQ(TicksOf(composed), count) << lastTick;
            ASSERT_EQ(Observed(composed), ChronoBreakDown(count)) << lastTick;
            ASSERT_EQ(Observed(MomentAt(count + 1)), ChronoBreakDown(count + 1)) << lastTick;
        }
        const year_month_day lastOfFebruary{year{yearNumber} / February / last};
        const std::int64_t firstOfMarch = CountOfDay(year_month_day{year{yearNumber} / March / 1});
        ASSERT_EQ(TicksOf(CHighTime(yearNumber, 2, 29, 0, 0, 0)),
                  year{yearNumber}.is_leap() ? firstOfMarch - ticksPerDay : firstOfMarch)
            << yearNumber;
        ASSERT_EQ(TicksOf(CHighTime(yearNumber, 3, 0, 0, 0, 0)), CountOfDay(lastOfFebruary))
            << yearNumber;
        ASSERT_EQ(TicksOf(CHighTime(yearNumber, 12, 32, 0, 0, 0)),
                  CountOfDay(year_month_day{year{yearNumber + 1} / January / 1}))
            << yearNumber;
    }
}

TEST(CalendarOracle, RandomMomentsFrom1601To29000AgreeWithChrono) {
    const std::int64_t endOf29000 = CountOfDay(year{29001} / January / 1) - 1;
    ExpectRandomMomentsAgree(0, endOf29000, 1601);
}

TEST(CalendarOracle, RandomCalendarFieldsComposeAsChronoDoes) {
    std::mt19937_64 random{29000};
    const auto draw = [&random](int low, int high) {
        return std::uniform_int_distribution<int>{low, high}(random);
    };
    for (int i = 0; i < 200'000; ++i) {
        const int yearNumber = draw(1601, 29000);
        const int monthNumber = draw(1, 12);
        const auto lastDay = static_cast<unsigned>(
            year_month_day_last{year{yearNumber} / month{static_cast<unsigned>(monthNumber)} / last}
                .day());
        const Fields parts{yearNumber,
                           monthNumber,
                           draw(1, static_cast<int>(lastDay)),
                           draw(0, 23),
                           draw(0, 59),
                           draw(0, 59),
                           draw(0, 999),
                           draw(0, 999),
                           draw(0, 999),
                           0,
                           0};
        const CHighTime composed = Composed(parts);
        ASSERT_EQ(composed.GetStatus(), HighTimeStatus::valid) << parts;
        const std::int64_t count = ChronoCompose(parts);
        ASSERT_EQ(TicksOf(composed), count) << parts;
        ASSERT_EQ(Observed(composed), ChronoBreakDown(count)) << parts;
    }
}

// Fields from anywhere in their 32-bit range, their edges and the edges of the accepted years
// most of all: the composition refuses exactly what does not fit and gives the exact count of the
// rest, carries of any size included.
TEST(CalendarOracle, FieldsOfAnySizeComposeToTheExactCount) {
    std::mt19937_64 random{1970};
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const auto draw = [&random](int low, int high) {
        return std::uniform_int_distribution<int>{low, high}(random);
    };
    // A usual value, an edge of the 32-bit range or of zero, or anything at all.
    const auto field = [&](int usualHigh) {
        constexpr int edges[] = {0, 1, -1, most, most - 1, least, least + 1};
        switch (draw(0, 3)) {
        case 0:
            return edges[draw(0, std::size(edges) - 1)];
        case 1:
            return draw(least, most);
        default:
            return draw(0, usualHigh);
        }
    };
    // Years at and around both ends of the accepted range and the count's, and anywhere between.
    const auto yearField = [&] {
        constexpr int edges[] = {-29'001, -29'000, -28'999, -27'628, -27'627, -27'626,
                                 28'999,  29'000,  29'001,  1601,    1600,    0};
        return draw(0, 1) == 0 ? edges[draw(0, std::size(edges) - 1)] : draw(-29'100, 29'100);
    };
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 400'000; ++i) {
        const Fields f{yearField(), draw(-1, 13), field(31),  field(23), field(59), field(59),
                       field(999),  field(999),   field(999), 0,         0};
        const std::optional<std::int64_t> expected = ExactCount(f);
        const CHighTime composed = Composed(f);
        if (expected) {
            ++accepted;
            ASSERT_EQ(composed.GetStatus(), HighTimeStatus::valid) << f;
            ASSERT_EQ(TicksOf(composed), *expected) << f;
        } else {
            ++refused;
            ASSERT_EQ(composed.GetStatus(), HighTimeStatus::invalid) << f;
        }
    }
    // Both outcomes were tried often.
    EXPECT_GT(accepted, 10'000);
    EXPECT_GT(refused, 10'000);
}

TEST(CalendarOracle, EveryDayFrom1601To29000RoundTrips) {
    ExpectEveryDayRoundTrips(1601, 29000);
}

TEST(CalendarOracle, MonthEndsAndLeapDaysFrom1601To29000AgreeWithChrono) {
    ExpectMonthEndsAgree(1601, 29000);
}

TEST(CalendarOracle, LargestCountBreaksDownAsChronoSays) {
    const Fields expected = ChronoBreakDown(largestCount);
    EXPECT_EQ(Observed(MomentAt(largestCount)), expected);
    EXPECT_EQ(expected, (Fields{30828, 9, 14, 2, 48, 5, 477, 580, 700, 258, 5}));
}

// Before 1601 the counts run negative; the choice is that they are the exact proleptic
// Gregorian counts and read back as the same moments.
TEST(CalendarOracle, RandomMomentsBefore1601AgreeWithChrono) {
    ExpectRandomMomentsAgree(CountOfDay(year{-27000} / January / 1), -1, 1600);
}

TEST(CalendarOracle, EveryDayFromMinus27000To1600RoundTrips) {
    ExpectEveryDayRoundTrips(-27000, 1600);
}

TEST(CalendarOracle, MonthEndsAndLeapDaysBefore1601AgreeWithChrono) {
    ExpectMonthEndsAgree(-27000, 1600);
}

TEST(CalendarOracle, SmallestCountIsTheEarliestMoment) {
    const Fields earliest = ChronoBreakDown(smallestCount);
    EXPECT_EQ(Observed(MomentAt(smallestCount)), earliest);

    const CHighTime composed = Composed(earliest);
    EXPECT_EQ(composed.GetStatus(), HighTimeStatus::valid) << earliest;
    EXPECT_EQ(TicksOf(composed), smallestCount);

    // One tick earlier no longer fits the count.
    Fields beforeEarliest = earliest;
    ASSERT_GE(beforeEarliest.nanosecond, 100);
    beforeEarliest.nanosecond -= 100;
    EXPECT_EQ(Composed(beforeEarliest).GetStatus(), HighTimeStatus::invalid) << beforeEarliest;
}

} // namespace
