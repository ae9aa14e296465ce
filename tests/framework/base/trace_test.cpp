/*
 * Exercises the TRACE and ASSERT macros: each line reaches the process-wide sink as "file(line): "
 * plus the printf-formatted text, and a failed ASSERT reports its condition and yields false.
 * Tests read back what a TraceLines object collected, or install their own sink with
 * AfxSetTraceSink and remove it with an empty function before ending. Further cases check that
 * lines from eight threads stay whole and in per-thread order, that a sink which itself traces
 * does not deadlock, and that QUORVEL_TRACE decides standard-error output.
 */
#include "framework/base/trace.h"
#include "tests/support/scopedvariable.h"
#include "tests/support/tracelines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testsupport::ScopedVariable;
using testsupport::TraceLines;

// Builds the prefix every traced line starts with; At(31) gives this file's path followed by
// "(31): ".
std::string At(int line) {
    return std::string(__FILE__) + "(" + std::to_string(line) + "): ";
}

TEST(Trace, WritesFileLineAndTheFormattedText) {
    const std::string longText(10'000, 'x');
    TraceLines trace;
    // The first TRACE sits on the next line, so the expectations use first, first + 1 and first +
    // 2; moving these lines apart breaks them.
    const int first = __LINE__ + 1;
    TRACE("%s\n", "/opt/quorvel/Quorvel.ini");
    // Checks signed and unsigned conversions, the "%%" escape, and that a 10,000-byte argument
    // arrives uncut.
    TRACE("Load: %d of %u frames, %s, 100%%\n", -3, 7u, longText.c_str());
    TRACE("no line end");
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 At(first) + "/opt/quorvel/Quorvel.ini\n",
                                 At(first + 1) + "Load: -3 of 7 frames, " + longText + ", 100%\n",
                                 At(first + 2) + "no line end",
                             }));
}

TEST(Trace, ARemovedSinkHearsNothingMore) {
    std::vector<std::string> heard;
    AfxSetTraceSink([&](std::string_view line) { heard.emplace_back(line); });
    TRACE("one\n");
    // An empty function removes the sink, so "two" must never reach the vector.
    AfxSetTraceSink({});
    TRACE("two\n");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].ends_with("): one\n"));
}

TEST(Assert, AFailedConditionIsReportedWithFileAndLineAndYieldsFalse) {
    TraceLines trace;
    const int pointer = 0;
    const int line = __LINE__ + 1;
    // ASSERT is an expression with the condition's value, which lets the guard below return early
    // on false.
    const bool held = ASSERT(pointer != 0);
    EXPECT_FALSE(held);
    const auto lines = trace.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(At(line))) << lines[0];
    EXPECT_NE(lines[0].find("pointer != 0"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\n")) << lines[0];
}

TEST(Assert, AHeldConditionPassesSilently) {
    TraceLines trace;
    const char* key = "position";
    EXPECT_TRUE(ASSERT(key != nullptr));
    EXPECT_TRUE(ASSERT(1 + 1 == 2));
    EXPECT_TRUE(trace.Lines().empty());
}

// An operation guarded the way the layer guards its own: a failed precondition leaves it
// without effect.
TEST(Assert, GuardsAnOperation) {
    TraceLines trace;
    int effects = 0;
    const auto operation = [&](const char* key) {
        if (!ASSERT(key != nullptr)) {
            return;
        }
        ++effects;
    };
    operation(nullptr);
    operation("position");
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(trace.Lines().size(), 1u);
}

// Lines written from several threads at once all arrive, each whole, and those of one thread
// in the order it wrote them.
TEST(Trace, LinesFromManyThreadsArriveWholeAndInOrder) {
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 500;
    const std::string payload(300, 'p');
    TraceLines trace;
    // Atomics because all threads store these line numbers at once; each stores the same value.
    std::atomic<int> traceLine = 0, assertLine = 0;
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([&, thread] {
                for (int i = 0; i < linesPerThread; ++i) {
                    // Even i traces and odd i asserts, giving 250 of each per thread and 8 × 500 =
                    // 4000 lines in all.
                    if (i % 2 == 0) {
                        traceLine = __LINE__ + 1;
                        TRACE("thread %d line %d %s\n", thread, i, payload.c_str());
                    } else {
                        assertLine = __LINE__ + 1;
                        ASSERT(thread < 0 && i < 0);
                    }
                }
            });
        }
    }
    std::vector<int> next(threadCount, 0);
    const auto lines = trace.Lines();
    EXPECT_EQ(lines.size(), std::size_t{threadCount} * linesPerThread);
    for (const std::string& text : lines) {
        int thread = -1, i = -1;
        // Only TRACE lines parse as two numbers after the prefix; every other line must be an
        // ASSERT report.
        if (std::sscanf(text.c_str() + At(traceLine).size(), "thread %d line %d", &thread, &i) ==
            2) {
            ASSERT_TRUE(thread >= 0 && thread < threadCount) << text;
            ASSERT_EQ(text, At(traceLine) + "thread " + std::to_string(thread) + " line " +
                                std::to_string(i) + " " + payload + "\n");
            ASSERT_EQ(i, next[thread]) << text;
            // A thread traces i = 0, 2, 4 … 498, so its counter steps by two and ends at 500.
            next[thread] += 2;
        } else {
            ASSERT_TRUE(text.starts_with(At(assertLine))) << text;
            ASSERT_NE(text.find("thread < 0 && i < 0"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(next, std::vector<int>(threadCount, linesPerThread));
}

// A sink that traces, as one that logs its own trouble would: its own line reaches standard
// error but not the sink again, and nothing waits for itself. A hang fails the test; the
// deadline is only there so that it fails rather than hangs.
TEST(Trace, ASinkThatTracesItselfGoesOn) {
    // Turns on standard-error output so the sink's own TRACE has somewhere to show up.
    const ScopedVariable enabled("QUORVEL_TRACE", "1");
    std::vector<std::string> heard;
    AfxSetTraceSink([&](std::string_view line) {
        heard.emplace_back(line);
        TRACE("the sink heard %zu bytes\n", line.size());
    });
    testing::internal::CaptureStderr();
    // Traces on another thread so a self-wait shows as a timeout here rather than a hung test.
    auto traced = std::async(std::launch::async, [] {
        TRACE("outer\n");
        TRACE("second\n");
    });
    if (traced.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        std::fputs("the trace sink waits for itself\n", stderr);
        // quick_exit skips destroying the future, whose destructor would wait for the stuck
        // thread.
        std::quick_exit(1);
    }
    const std::string standardError = testing::internal::GetCapturedStderr();
    // Removed before the checks, since the sink writes into this local vector.
    AfxSetTraceSink({});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].ends_with("): outer\n"));
    EXPECT_TRUE(heard[1].ends_with("): second\n"));
    EXPECT_NE(standardError.find("): outer\n"), std::string::npos) << standardError;
    EXPECT_NE(standardError.find("the sink heard"), std::string::npos) << standardError;
}

// QUORVEL_TRACE asks for the lines on standard error in any build; without it only a debug
// build writes them there.
TEST(Trace, QuorvelTraceWritesToStandardErrorInAnyBuild) {
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    const std::pair<const char*, bool> cases[] = {
        {nullptr, debugBuild}, {"1", true}, {"yes", true}, {"0", debugBuild}, {"", debugBuild}};
    for (const auto& [setting, written] : cases) {
        // The unset case first sets an empty value through ScopedVariable, then removes it with
        // unsetenv.
        const ScopedVariable variable("QUORVEL_TRACE", setting != nullptr ? setting : "");
        if (setting == nullptr) {
            unsetenv("QUORVEL_TRACE");
        }
        testing::internal::CaptureStderr();
        const int line = __LINE__ + 1;
        TRACE("probe %s\n", "answered");
        const std::string standardError = testing::internal::GetCapturedStderr();
        EXPECT_EQ(standardError, written ? At(line) + "probe answered\n" : "")
            << "QUORVEL_TRACE=" << (setting != nullptr ? setting : "(unset)");
    }
}

} // namespace
