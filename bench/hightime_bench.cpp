// CHighTime's calendar work beside the same work done with std::chrono's calendar types in the
// same run: a full breakdown, a nine-part composition and a full Format template. After the runs
// it prints, for each operation, our CPU time per iteration divided by chrono's, beside the most
// it may cost where a goal is set.
#include "bench/cputimereporter.h"
#include "time/hightime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr sys_days origin{year{1601} / January / 1};
constexpr std::int64_t ticksPerDay = 864'000'000'000;
// The years a composition accepts.
constexpr int earliestYear = -29'000;
constexpr int latestYear = 29'000;

constexpr const char* formatTemplate = "%Y-%m-%d %H:%M:%S.%s%u%n %A %j";
constexpr const char* weekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};

struct Parts {
    int year, month, day, hour, minute, second, millisecond, microsecond, nanosecond;
};

// Enough varied inputs that neither side can keep one answer around; a power of two, so that
// the index wraps with a mask.
constexpr std::size_t sampleCount = 4096;

struct Samples {
    std::vector<Parts> parts;
    std::vector<CHighTime> moments;
    std::vector<Ticks> counts; // the same moments as chrono durations since 1601
};

// The chrono side of a composition, with our validation: a year of -29,000..29,000, a month of
// 1..12, no negative time field and a count that fits 64 bits; a day beyond the month's counts on
// into the next months, as ours does.
std::optional<Ticks> ChronoCompose(const Parts& p) {
    const month monthOfYear{static_cast<unsigned>(p.month)};
    if (p.year < earliestYear || p.year > latestYear || !monthOfYear.ok() || p.hour < 0 ||
        p.minute < 0 || p.second < 0 || p.millisecond < 0 || p.microsecond < 0 ||
        p.nanosecond < 0) {
        return std::nullopt;
    }
    const sys_days firstOfMonth{year{p.year} / monthOfYear / 1};
    const std::int64_t dayOffset = (firstOfMonth - origin).count() + p.day - 1;
    const std::int64_t timeOfDay =
        duration_cast<microseconds>(hours{p.hour} + minutes{p.minute} + seconds{p.second} +
                                    milliseconds{p.millisecond} + microseconds{p.microsecond})
            .count();
    std::int64_t dayTicks = 0;
    std::int64_t timeTicks = 0;
    std::int64_t count = 0;
    if (__builtin_mul_overflow(dayOffset, ticksPerDay, &dayTicks) ||
        __builtin_mul_overflow(timeOfDay, std::int64_t{10}, &timeTicks) ||
        __builtin_add_overflow(dayTicks, timeTicks, &count) ||
        __builtin_add_overflow(count, (p.nanosecond + 50) / 100, &count)) {
        return std::nullopt;
    }
    return Ticks{count};
}

const Samples& TheSamples() {
    static const Samples samples = [] {
        Samples s;
        std::mt19937 random{2003};
        const auto draw = [&random](int low, int high) {
            return std::uniform_int_distribution<int>{low, high}(random);
        };
        for (std::size_t i = 0; i < sampleCount; ++i) {
            const Parts p{draw(1601, 29000), draw(1, 12),  draw(1, 28),  draw(0, 23), draw(0, 59),
                          draw(0, 59),       draw(0, 999), draw(0, 999), draw(0, 999)};
            s.parts.push_back(p);
            s.moments.emplace_back(p.year, p.month, p.day, p.hour, p.minute, p.second,
                                   p.millisecond, p.microsecond, p.nanosecond);
            s.counts.push_back(*ChronoCompose(p));
        }
        return s;
    }();
    return samples;
}

// The chrono side of a breakdown: date, time of day and the fields the template needs.
struct ChronoFields {
    year_month_day date;
    hh_mm_ss<Ticks> time;
    weekday dayOfWeek;
    int dayOfYear;
};

ChronoFields ChronoBreakDown(Ticks count) {
    const auto dayOffset = floor<days>(count);
    const sys_days day = origin + dayOffset;
    const year_month_day date{day};
    return ChronoFields{date, hh_mm_ss<Ticks>{count - dayOffset}, weekday{day},
                        static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1};
}

int ChronoFormat(char* buffer, std::size_t capacity, Ticks count) {
    const ChronoFields f = ChronoBreakDown(count);
    const std::int64_t subSecond = f.time.subseconds().count();
    return std::snprintf(
        buffer, capacity, "%d-%02u-%02u %02d:%02d:%02d.%03d%03d%03d %s %03d",
        static_cast<int>(f.date.year()), static_cast<unsigned>(f.date.month()),
        static_cast<unsigned>(f.date.day()), static_cast<int>(f.time.hours().count()),
        static_cast<int>(f.time.minutes().count()), static_cast<int>(f.time.seconds().count()),
        static_cast<int>(subSecond / 10'000), static_cast<int>(subSecond / 10 % 1'000),
        static_cast<int>(subSecond % 10 * 100), weekdayNames[f.dayOfWeek.c_encoding()],
        f.dayOfYear);
}

void BreakdownOurs(benchmark::State& state) {
    const Samples& s = TheSamples();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.moments[i++ & (sampleCount - 1)].GetDay());
    }
}

// The same eleven fields as ours: date, weekday, day of the year, time of day and the three
// sub-second parts.
void BreakdownChrono(benchmark::State& state) {
    const Samples& s = TheSamples();
    std::size_t i = 0;
    for (auto _ : state) {
        const ChronoFields fields = ChronoBreakDown(s.counts[i++ & (sampleCount - 1)]);
        const std::int64_t subSecond = fields.time.subseconds().count();
        benchmark::DoNotOptimize(fields);
        benchmark::DoNotOptimize(subSecond / 10'000);
        benchmark::DoNotOptimize(subSecond / 10 % 1'000);
        benchmark::DoNotOptimize(subSecond % 10 * 100);
    }
}

void CompositionOurs(benchmark::State& state) {
    const Samples& s = TheSamples();
    CHighTime time;
    std::size_t i = 0;
    for (auto _ : state) {
        const Parts& p = s.parts[i++ & (sampleCount - 1)];
        benchmark::DoNotOptimize(time.SetDateTime(p.year, p.month, p.day, p.hour, p.minute,
                                                  p.second, p.millisecond, p.microsecond,
                                                  p.nanosecond));
        benchmark::DoNotOptimize(time);
    }
}

void CompositionChrono(benchmark::State& state) {
    const Samples& s = TheSamples();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChronoCompose(s.parts[i++ & (sampleCount - 1)]));
    }
}

void FormatOurs(benchmark::State& state) {
    const Samples& s = TheSamples();
    char buffer[128];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            s.moments[i++ & (sampleCount - 1)].Format(buffer, sizeof buffer, formatTemplate));
        benchmark::ClobberMemory();
    }
}

void FormatChrono(benchmark::State& state) {
    const Samples& s = TheSamples();
    char buffer[128];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ChronoFormat(buffer, sizeof buffer, s.counts[i++ & (sampleCount - 1)]));
        benchmark::ClobberMemory();
    }
}

// Each operation with its two sides, their benchmark names and the ratio ours may cost at most
// (none where no goal is set).
struct Comparison {
    const char* operation;
    const char* oursName;
    void (*ours)(benchmark::State&);
    const char* chronoName;
    void (*chrono)(benchmark::State&);
    std::optional<double> goal;
};

const Comparison comparisons[] = {
    {"breakdown (GetDay)", "breakdown/ours", BreakdownOurs, "breakdown/chrono", BreakdownChrono,
     std::nullopt},
    {"composition (SetDateTime)", "composition/ours", CompositionOurs, "composition/chrono",
     CompositionChrono, 1.0},
    {"Format, full template", "format/ours", FormatOurs, "format/chrono", FormatChrono, 1.5},
};

void PrintRatios(const CpuTimeReporter& reporter, std::ostream& out) {
    out << "\nCPU time per iteration, ours \u00f7 std::chrono (below 1: ours is faster)\n";
    for (const Comparison& comparison : comparisons) {
        out << "  " << comparison.operation << " \u00f7 std::chrono: ";
        if (const auto ratio = reporter.Ratio(comparison.oursName, comparison.chronoName)) {
            out << std::fixed << std::setprecision(2) << *ratio;
        } else {
            out << "not run";
        }
        if (comparison.goal) {
            out << " (goal \u2264 " << std::fixed << std::setprecision(1) << *comparison.goal
                << ')';
        }
        out << '\n';
    }
}

// The count of a moment, read through its span from the origin.
std::int64_t TicksOf(const CHighTime& time) {
    const CHighTimeSpan span = time - CHighTime();
    return span.GetTotalMicroseconds() * 10 + span.GetNanoseconds() / 100;
}

// Both sides must do the same work: the same counts from the same parts, and the same text.
bool SidesAgree() {
    const Samples& s = TheSamples();
    for (std::size_t i = 0; i < sampleCount; ++i) {
        if (TicksOf(s.moments[i]) != s.counts[i].count()) {
            std::cerr << "the two sides compose sample " << i << " differently\n";
            return false;
        }
        char ours[128];
        char chrono[128];
        s.moments[i].Format(ours, sizeof ours, formatTemplate);
        ChronoFormat(chrono, sizeof chrono, s.counts[i]);
        if (std::strcmp(ours, chrono) != 0) {
            std::cerr << "the two sides differ: \"" << ours << "\" and \"" << chrono << "\"\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!SidesAgree()) {
        return 1;
    }
    for (const Comparison& comparison : comparisons) {
        benchmark::RegisterBenchmark(comparison.oursName, comparison.ours);
        benchmark::RegisterBenchmark(comparison.chronoName, comparison.chrono);
    }

    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, std::cout);
    benchmark::Shutdown();
    return 0;
}
