// CHighTimeSpan: SetSpan, the totals and components, and the six operators between moments and
// spans with the status rule they share.
#include "tests/time/hightimetesting.h"
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <utility>

using namespace hightimetesting;

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Tick counts are signed 64-bit values of 100 ns each. These two limits are the ends of the range
// that SetSpan, the totals and every operator are checked against.
constexpr std::int64_t largestCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallestCount = std::numeric_limits<std::int64_t>::min();
// What an archive may hold besides the three known statuses.
constexpr auto unknownStatus = static_cast<HighTimeStatus>(7);

// Holds the seven arguments of SetSpan in its order, from days down to nanoseconds, so that a
// table row or a random draw can be passed in one value.
struct Components {
    int days, hours, minutes, seconds, milliseconds, microseconds, nanoseconds;
};

// Builds a span from a Components value using the production SetSpan path, so results can be
// compared against an independently computed tick count.
CHighTimeSpan SpanOf(const Components& c) {
    CHighTimeSpan span;
    span.SetSpan(c.days, c.hours, c.minutes, c.seconds, c.milliseconds, c.microseconds,
                 c.nanoseconds);
    return span;
}

// Each row pairs the inputs with the expected tick count, where a tick is 100 ns. For example, {0,
// 1, 2, 3, 456, 0, 0} is 36,000,000,000 + 1,200,000,000 + 30,000,000 + 4,560,000 = 37,234,560,000
// ticks.
struct SetSpanCase {
    const char* name;
    Components components;
    std::optional<std::int64_t> count; // nothing: beyond the 64-bit count, so invalid
    friend void PrintTo(const SetSpanCase& c, std::ostream* out) { *out << c.name; }
};

// Fixture for the SetSpan table. PrintTo makes a failing row show its name instead of raw bytes.
class SetSpan : public ::testing::TestWithParam<SetSpanCase> {};

TEST_P(SetSpan, SumsTheComponents) {
    const SetSpanCase& c = GetParam();
    // Runs each row twice, once from a valid span and once from a null span, because SetSpan must
    // give the same status and count whatever status the span had before.
    for (const HighTimeStatus before : {HighTimeStatus::valid, HighTimeStatus::null}) {
        CHighTimeSpan span;
        span.SetStatus(before);
        const Components& p = c.components;
        span.SetSpan(p.days, p.hours, p.minutes, p.seconds, p.milliseconds, p.microseconds,
                     p.nanoseconds);
        // A row with a count must come out valid with exactly that count. A row without one must
        // come out invalid, and its count is not checked.
        if (c.count) {
            EXPECT_EQ(span.GetStatus(), HighTimeStatus::valid);
            EXPECT_EQ(TicksOf(span), *c.count);
        } else {
            EXPECT_EQ(span.GetStatus(), HighTimeStatus::invalid);
        }
    }
}

// The nanosecond rows round half away from zero, so 49 gives 0, 50 gives 1, -50 gives -1 and 150
// gives 2. INT_MAX nanoseconds is 21,474,836.47 ticks, which rounds to 21,474,836. In the
// LargestCount row, the leftover after 10,675,199 days is 100,854,775,807 ticks, which splits as 2
// h, 48 min, 5 s, 477 ms, 580 us and 700 ns, landing exactly on the largest count. Adding 100 ns
// more is one tick past it.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SetSpan,
    ::testing::Values(
        SetSpanCase{"HoursMinutesSecondsMilliseconds", {0, 1, 2, 3, 456, 0, 0}, 37'234'560'000},
        SetSpanCase{"HoursCarryIntoDays", {0, 25, 0, 0, 0, 0, 0}, 900'000'000'000},
        SetSpanCase{"NegativeComponents", {0, 0, 0, -3, -500, 0, 0}, -35'000'000},
        SetSpanCase{"MixedSignsAddUp", {0, -1, 30, 0, 0, 0, 0}, -18'000'000'000},
        SetSpanCase{"OppositeDaysAndHoursCancel", {1, -24, 0, 0, 0, 0, 0}, 0},
        SetSpanCase{"EveryComponent", {1, 2, 3, 4, 5, 6, 700}, 937'840'050'067},
        SetSpanCase{"Nanoseconds49RoundToZero", {0, 0, 0, 0, 0, 0, 49}, 0},
        SetSpanCase{"NanosecondsMinus49RoundToZero", {0, 0, 0, 0, 0, 0, -49}, 0},
        SetSpanCase{"Nanoseconds50RoundUp", {0, 0, 0, 0, 0, 0, 50}, 1},
        SetSpanCase{"NanosecondsMinus50RoundDown", {0, 0, 0, 0, 0, 0, -50}, -1},
        SetSpanCase{"Nanoseconds150RoundAwayFromZero", {0, 0, 0, 0, 0, 0, 150}, 2},
        SetSpanCase{"LargestNanoseconds", {0, 0, 0, 0, 0, 0, INT_MAX}, 21'474'836},
        SetSpanCase{"SmallestNanoseconds", {0, 0, 0, 0, 0, 0, INT_MIN}, -21'474'836},
        SetSpanCase{"LargestMinutes", {0, 0, INT_MAX, 0, 0, 0, 0}, 1'288'490'188'200'000'000},
        SetSpanCase{"LargestDayCount", {10'675'199, 0, 0, 0, 0, 0, 0}, 9'223'371'936'000'000'000},
        SetSpanCase{"LargestCount", {10'675'199, 2, 48, 5, 477, 580, 700}, largestCount},
        SetSpanCase{"SmallestCount", {-10'675'199, -2, -48, -5, -477, -580, -800}, smallestCount},
        // Beyond the count: invalid rather than wrapped.
        SetSpanCase{"OneTickPastTheLargestCount", {10'675'199, 2, 48, 5, 477, 580, 800}, {}},
        SetSpanCase{
            "OneTickBeforeTheSmallestCount", {-10'675'199, -2, -48, -5, -477, -580, -900}, {}},
        SetSpanCase{"TooManyDays", {10'675'200, 0, 0, 0, 0, 0, 0}, {}},
        SetSpanCase{"LargestDays", {INT_MAX, 0, 0, 0, 0, 0, 0}, {}},
        SetSpanCase{"SmallestHours", {0, INT_MIN, 0, 0, 0, 0, 0}, {}}),
    [](const auto& info) { return info.param.name; });

// Mixed-sign components far inside 32 bits, summed by std::chrono; the nanoseconds are whole
// ticks here, their rounding being covered above.
TEST(CHighTimeSpan, SetSpanAgreesWithChronoOnRandomComponents) {
    using namespace std::chrono;
    // A fixed seed makes every run draw the same 100,000 cases, so a failure reproduces.
    std::mt19937_64 random{7};
    const auto draw = [&random](int limit) {
        return std::uniform_int_distribution<int>{-limit, limit}(random);
    };
    for (int i = 0; i < 100'000; ++i) {
        // In the worst case these bounds sum to about 8.69e18 ticks, which is below the 9.22e18
        // limit. Every draw must therefore be valid. The nanoseconds are multiples of 100, so no
        // rounding is involved.
        const Components c{draw(10'000'000),      draw(1'000'000), draw(10'000'000),
                           draw(1'000'000'000),   draw(INT_MAX),   draw(INT_MAX),
                           draw(20'000'000) * 100};
        // std::chrono converts each unit to ticks exactly and adds them in 64 bits, which gives an
        // expected count that does not depend on SetSpan's own arithmetic.
        const Ticks expected = days{c.days} + hours{c.hours} + minutes{c.minutes} +
                               seconds{c.seconds} + milliseconds{c.milliseconds} +
                               microseconds{c.microseconds} + Ticks{c.nanoseconds / 100};
        const CHighTimeSpan span = SpanOf(c);
        // Uses ASSERT so that the first mismatch stops the loop instead of flooding the log. The
        // loop index is streamed out to identify the failing draw.
        ASSERT_EQ(span.GetStatus(), HighTimeStatus::valid);
        ASSERT_EQ(TicksOf(span), expected.count()) << i;
    }
}

// Totals truncate toward zero; components are those of the magnitude with the count's sign.
// std::chrono's duration_cast and hh_mm_ss do the same independently.
void ExpectTotalsAndComponentsAsChrono(std::int64_t count) {
    using namespace std::chrono;
    // The caller must not pass the smallest count. Taking its magnitude in hh_mm_ss would
    // overflow, which is why the smallest count has its own test below.
    const Ticks ticks{count};
    // hours() gives whole hours of the magnitude without reducing modulo 24, hence the % 24 below.
    // subseconds() is in ticks, so the three sub-second parts are split from it by dividing by
    // 10,000 and 10.
    const hh_mm_ss magnitude{ticks};
    const int sign = magnitude.is_negative() ? -1 : 1;
    const std::int64_t subSecond = magnitude.subseconds().count();
    // Beyond a hundredth of either limit, the count times 100 no longer fits in 64 bits, so the
    // expected total nanoseconds saturate at the limit. For example, largestCount / 100 times 100
    // is ...775,800 and fits, but one tick more would pass the largest count.
    const std::int64_t expectedNanoseconds = count > largestCount / 100 ? largestCount
                                             : count < smallestCount / 100
                                                 ? smallestCount
                                                 : duration_cast<nanoseconds>(ticks).count();

    // The totals and components are expected to be the same for every status, so invalid and null
    // spans must still report their stored count.
    for (const HighTimeStatus status :
         {HighTimeStatus::valid, HighTimeStatus::invalid, HighTimeStatus::null}) {
        CHighTimeSpan span = SpanOfTicks(count);
        span.SetStatus(status);
        ASSERT_EQ(span.GetTotalDays(), duration_cast<days>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalHours(), duration_cast<hours>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalMinutes(), duration_cast<minutes>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalSeconds(), duration_cast<seconds>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalMilliseconds(), duration_cast<milliseconds>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalMicroseconds(), duration_cast<microseconds>(ticks).count()) << count;
        ASSERT_EQ(span.GetTotalNanoseconds(), expectedNanoseconds) << count;

        ASSERT_EQ(span.GetDays(), duration_cast<days>(ticks).count()) << count;
        // Each component carries the sign of the whole span and is taken from the magnitude. For
        // example, -35,000,000 ticks is -3 s and -500 ms, not -4 s and +500 ms.
        ASSERT_EQ(span.GetHours(), sign * (magnitude.hours().count() % 24)) << count;
        ASSERT_EQ(span.GetMinutes(), sign * magnitude.minutes().count()) << count;
        ASSERT_EQ(span.GetSeconds(), sign * magnitude.seconds().count()) << count;
        ASSERT_EQ(span.GetMilliseconds(), sign * (subSecond / 10'000)) << count;
        ASSERT_EQ(span.GetMicroseconds(), sign * (subSecond / 10 % 1'000)) << count;
        ASSERT_EQ(span.GetNanoseconds(), sign * (subSecond % 10 * 100)) << count;
    }
}

TEST(CHighTimeSpan, TotalsAndComponentsAgreeWithChrono) {
    // Fixed counts cover zero, ±1, a negative and a positive case from the SetSpan table, both
    // sides of each nanosecond saturation edge, and the largest count. The smallest count is
    // replaced by smallestCount + 1 here.
    for (const std::int64_t count :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{-35'000'000},
          std::int64_t{37'234'560'000}, largestCount / 100, largestCount / 100 + 1,
          smallestCount / 100, smallestCount / 100 - 1, largestCount, smallestCount + 1}) {
        ExpectTotalsAndComponentsAsChrono(count);
    }
    // anyCount spans the whole range that can be passed to hh_mm_ss. shortCount stays within about
    // 27.8 hours, where most components are small and the totals differ from one another.
    std::mt19937_64 random{292};
    std::uniform_int_distribution<std::int64_t> anyCount{smallestCount + 1, largestCount};
    std::uniform_int_distribution<std::int64_t> shortCount{-1'000'000'000'000, 1'000'000'000'000};
    for (int i = 0; i < 50'000; ++i) {
        ExpectTotalsAndComponentsAsChrono(anyCount(random));
        ExpectTotalsAndComponentsAsChrono(shortCount(random));
    }
}

// Checks the one count that cannot be compared with hh_mm_ss. Its components are all negative and
// mirror the LargestCount row except for the final tick.
TEST(CHighTimeSpan, SmallestCountHasOnlyNegativeComponents) {
    const CHighTimeSpan span = SpanOfTicks(smallestCount);
    EXPECT_EQ(span.GetTotalDays(), -10'675'199);
    EXPECT_EQ(span.GetTotalNanoseconds(), smallestCount);
    EXPECT_EQ(span.GetDays(), -10'675'199);
    EXPECT_EQ(span.GetHours(), -2);
    EXPECT_EQ(span.GetMinutes(), -48);
    EXPECT_EQ(span.GetSeconds(), -5);
    EXPECT_EQ(span.GetMilliseconds(), -477);
    EXPECT_EQ(span.GetMicroseconds(), -580);
    EXPECT_EQ(span.GetNanoseconds(), -800);
}

// The result of an operator as status and count.
using Outcome = std::pair<HighTimeStatus, std::int64_t>;
using Operator = std::function<Outcome(std::int64_t left, HighTimeStatus leftStatus,
                                       std::int64_t right, HighTimeStatus rightStatus)>;

// Takes the value by copy and returns the copy, so an operand can get any status, including an
// out-of-range one, inline within an expression.
template <typename Value> Value WithStatus(Value value, HighTimeStatus status) {
    value.SetStatus(status);
    return value;
}

// Pairs the status with the count so that one equality check covers both and a failure prints
// both.
template <typename Value> Outcome OutcomeOf(const Value& value) {
    return {value.GetStatus(), TicksOf(value)};
}

// The subtracts flag tells the tests whether the expected count is the difference or the sum of
// the two counts.
struct NamedOperator {
    const char* name;
    Operator apply;
    bool subtracts;
};

// The six operator forms under test. In the time forms, the left count is taken as a moment with
// MomentAt and the right count as either a span or a moment.
const NamedOperator operators[] = {
    {"span + span",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         return OutcomeOf(WithStatus(SpanOfTicks(l), ls) + WithStatus(SpanOfTicks(r), rs));
     },
     false},
    {"span - span",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         return OutcomeOf(WithStatus(SpanOfTicks(l), ls) - WithStatus(SpanOfTicks(r), rs));
     },
     true},
    {"span += span",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         CHighTimeSpan accumulator = WithStatus(SpanOfTicks(l), ls);
         CHighTimeSpan& result = accumulator += WithStatus(SpanOfTicks(r), rs);
         // Compound assignment must return a reference to the left operand, not to a copy.
         EXPECT_EQ(&result, &accumulator);
         return OutcomeOf(accumulator);
     },
     false},
    {"time + span",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         return OutcomeOf(WithStatus(MomentAt(l), ls) + WithStatus(SpanOfTicks(r), rs));
     },
     false},
    {"time - span",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         return OutcomeOf(WithStatus(MomentAt(l), ls) - WithStatus(SpanOfTicks(r), rs));
     },
     true},
    {"time - time",
     [](std::int64_t l, HighTimeStatus ls, std::int64_t r, HighTimeStatus rs) {
         return OutcomeOf(WithStatus(MomentAt(l), ls) - WithStatus(MomentAt(r), rs));
     },
     true},
};

// Null wins over everything; anything else that is not valid makes the result invalid; both
// with count 0.
TEST(StatusRule, HoldsForEveryOperatorAndPairOfStatuses) {
    // unknownStatus stands for a value outside the three named statuses. The rule table sends it
    // the same way as invalid, but null on either side still wins.
    const HighTimeStatus statuses[] = {HighTimeStatus::valid, HighTimeStatus::invalid,
                                       HighTimeStatus::null, unknownStatus};
    struct Expectation {
        HighTimeStatus left, right, result;
    };
    const Expectation rule[] = {
        {HighTimeStatus::valid, HighTimeStatus::valid, HighTimeStatus::valid},
        {HighTimeStatus::valid, HighTimeStatus::invalid, HighTimeStatus::invalid},
        {HighTimeStatus::valid, HighTimeStatus::null, HighTimeStatus::null},
        {HighTimeStatus::valid, unknownStatus, HighTimeStatus::invalid},
        {HighTimeStatus::invalid, HighTimeStatus::valid, HighTimeStatus::invalid},
        {HighTimeStatus::invalid, HighTimeStatus::invalid, HighTimeStatus::invalid},
        {HighTimeStatus::invalid, HighTimeStatus::null, HighTimeStatus::null},
        {HighTimeStatus::invalid, unknownStatus, HighTimeStatus::invalid},
        {HighTimeStatus::null, HighTimeStatus::valid, HighTimeStatus::null},
        {HighTimeStatus::null, HighTimeStatus::invalid, HighTimeStatus::null},
        {HighTimeStatus::null, HighTimeStatus::null, HighTimeStatus::null},
        {HighTimeStatus::null, unknownStatus, HighTimeStatus::null},
        {unknownStatus, HighTimeStatus::valid, HighTimeStatus::invalid},
        {unknownStatus, HighTimeStatus::invalid, HighTimeStatus::invalid},
        {unknownStatus, HighTimeStatus::null, HighTimeStatus::null},
        {unknownStatus, unknownStatus, HighTimeStatus::invalid},
    };
    // Ensures the table lists every ordered pair of the four statuses, 4 × 4 = 16, so no
    // combination goes unchecked.
    static_assert(std::size(rule) == std::size(statuses) * std::size(statuses));
    for (const NamedOperator& op : operators) {
        for (const Expectation& e : rule) {
            SCOPED_TRACE(::testing::Message()
                         << op.name << " with statuses " << static_cast<int>(e.left) << " and "
                         << static_cast<int>(e.right));
            // The operands are 5,000,000,000 and 3,000,000,000 ticks, giving 8,000,000,000 when
            // adding and 2,000,000,000 when subtracting. Any non-valid result must have count 0.
            const std::int64_t expectedCount = e.result != HighTimeStatus::valid ? 0
                                               : op.subtracts                    ? 2'000'000'000
                                                                                 : 8'000'000'000;
            EXPECT_EQ(op.apply(5'000'000'000, e.left, 3'000'000'000, e.right),
                      Outcome(e.result, expectedCount));
        }
    }
}

// Valid operands give the exact 64-bit sum or difference, or invalid with count 0 where that
// leaves the 64-bit range.
TEST(Arithmetic, AgreesWithWideIntegerArithmeticOnRandomCounts) {
    // A fixed seed keeps the 20,000 pairs per operator reproducible.
    std::mt19937_64 random{64};
    std::uniform_int_distribution<std::int64_t> anyCount{smallestCount, largestCount};
    for (const NamedOperator& op : operators) {
        SCOPED_TRACE(op.name);
        for (int i = 0; i < 20'000; ++i) {
            // Every other pair is chosen to give a result near zero, which random pairs of the
            // whole range rarely do.
            const bool nearZero = i % 2 != 0;
            // Halving the left count keeps its negation within 64 bits even when the draw is the
            // smallest count.
            const std::int64_t left = nearZero ? anyCount(random) / 2 : anyCount(random);
            // Making the right operand equal to, or the negation of, the left operand, then
            // shifting it by a random 32-bit offset, puts the exact result within about ±2.1e9
            // ticks of zero.
            const std::int64_t right =
                nearZero ? (op.subtracts ? left : -left) + static_cast<std::int32_t>(random())
                         : anyCount(random);
            // The 128-bit integer cannot overflow for any two 64-bit operands, so it decides
            // exactly whether the true result lies within range.
            const __int128 exact = op.subtracts ? __int128{left} - right : __int128{left} + right;
            const Outcome expected =
                exact < smallestCount || exact > largestCount
                    ? Outcome(HighTimeStatus::invalid, 0)
                    : Outcome(HighTimeStatus::valid, static_cast<std::int64_t>(exact));
            ASSERT_EQ(op.apply(left, HighTimeStatus::valid, right, HighTimeStatus::valid), expected)
                << left << " and " << right;
        }
    }
}

// Checks the exact edges: one tick beyond either limit is invalid with count 0, while reaching the
// largest count exactly stays valid.
TEST(Arithmetic, OneTickPastEitherEndIsInvalid) {
    const CHighTimeSpan tick = SpanOfTicks(1);
    for (const CHighTime& result :
         {MomentAt(largestCount) + tick, MomentAt(smallestCount) - tick}) {
        EXPECT_EQ(OutcomeOf(result), Outcome(HighTimeStatus::invalid, 0));
    }
    // smallestCount - 1 lies just below the range, so a difference of two moments also reports
    // invalid rather than wrapping.
    EXPECT_EQ(OutcomeOf(MomentAt(smallestCount) - MomentAt(1)),
              Outcome(HighTimeStatus::invalid, 0));
    EXPECT_EQ(OutcomeOf(MomentAt(largestCount - 1) + tick),
              Outcome(HighTimeStatus::valid, largestCount));
}

// The two moments differ by 1 s and 123 ms, which is 10,000,000 + 1,230,000 = 11,230,000 ticks.
// Reversing the order must only flip the sign.
TEST(Arithmetic, DifferenceOfTwoMomentsIsSigned) {
    const CHighTime later(2003, 12, 8, 20, 28, 38, 123);
    const CHighTime earlier(2003, 12, 8, 20, 28, 37);
    EXPECT_EQ(OutcomeOf(later - earlier), Outcome(HighTimeStatus::valid, 11'230'000));
    EXPECT_EQ(OutcomeOf(earlier - later), Outcome(HighTimeStatus::valid, -11'230'000));
}

TEST(Arithmetic, OneDayAfterTheOriginIsJanuary2) {
    CHighTimeSpan oneDay;
    oneDay.SetSpan(1, 0, 0, 0, 0, 0, 0);
    // A default-constructed CHighTime is expected to read as 1 January 1601, so adding one day
    // gives 2 January at midnight.
    EXPECT_EQ(Observed(CHighTime() + oneDay), (Fields{1601, 1, 2, 0, 0, 0, 0, 0, 0, 2, 3}));
}

// The status window's use: a zeroed accumulator that adds the time between stamps.
TEST(Accumulator, AddsTheTimeBetweenStamps) {
    // Setting all zero components makes the total valid with count 0, whatever status a
    // default-constructed span has.
    CHighTimeSpan total;
    total.SetSpan(0, 0, 0, 0, 0, 0, 0);
    // Starting two seconds before midnight on New Year's Eve, the steps sum to 135,456,790 ticks,
    // about 13.5 s. That carries the last moment into 2004.
    CHighTime previous(2003, 12, 31, 23, 59, 58);
    std::int64_t expected = 0;
    // The step of 1 checks single-tick precision. The step of 0 checks that a zero difference adds
    // nothing and leaves the total valid.
    for (const std::int64_t step : {2'000'000, 10'000'000, 123'456'789, 1, 0}) {
        const CHighTime next = previous + SpanOfTicks(step);
        total += next - previous;
        previous = next;
        expected += step;
    }
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::valid, expected));
    EXPECT_EQ(previous.GetYear(), 2004);
}

// Once the total is invalid, its count is 0. A later valid addend does not restore it, because
// invalid combined with valid gives invalid.
TEST(Accumulator, StaysInvalidOnceAnInvalidSpanIsAdded) {
    CHighTimeSpan total = SpanOfTicks(5'000'000);
    total += WithStatus(SpanOfTicks(1), HighTimeStatus::invalid);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::invalid, 0));
    total += SpanOfTicks(10'000'000);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::invalid, 0));
}

// Null on either side gives null, so adding an invalid span after a null one leaves the total
// null.
TEST(Accumulator, NullOutlastsInvalid) {
    CHighTimeSpan total = SpanOfTicks(5'000'000);
    total += WithStatus(SpanOfTicks(1), HighTimeStatus::null);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::null, 0));
    total += WithStatus(SpanOfTicks(1), HighTimeStatus::invalid);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::null, 0));
}

// The first addition reaches the largest count exactly and stays valid. The second would pass it,
// so the total becomes invalid with count 0 instead of wrapping to the smallest count.
TEST(Accumulator, BecomesInvalidWhenTheSumOverflows) {
    CHighTimeSpan total = SpanOfTicks(largestCount - 1);
    total += SpanOfTicks(1);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::valid, largestCount));
    total += SpanOfTicks(1);
    EXPECT_EQ(OutcomeOf(total), Outcome(HighTimeStatus::invalid, 0));
}

} // namespace
