// Assignment from a time_t or a CTime gives the same answers whichever C library converts it.
#include "framework/clock/crttime.h"
#include "tests/time/hightimetesting.h"
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

using namespace hightimetesting;

constexpr std::int64_t earlierCount = 123'456'789'012'345'678;

// A time_t before 1970 is one the platform's localtime yields nothing for: such a value is
// invalid wherever it is computed, even where this C library could convert it.
TEST(TimeTSource, BeforeNineteenSeventyIsInvalidAndKeepsTheCount) {
    for (const std::time_t seconds :
         {std::time_t{-1}, std::time_t{-86'400}, std::time_t{-1'000'000'000},
          std::time_t{-11'644'473'600}, std::numeric_limits<std::time_t>::min()}) {
        CHighTime time = MomentAt(earlierCount);
        time = seconds;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid) << seconds;
        EXPECT_EQ(TicksOf(time), earlierCount) << seconds;
    }
}

// From 1970 on, the fields are those the C library's own localtime gives, in the local zone of
// the machine that runs the test.
TEST(TimeTSource, FromNineteenSeventyOnIsTheLocalCalendarTime) {
    for (const std::time_t seconds :
         {std::time_t{0}, std::time_t{86'399}, std::time_t{1'000'000'000},
          std::time_t{1'616'893'199}, std::time_t{1'616'893'200}, std::time_t{4'102'444'800}}) {
        CHighTime time = MomentAt(earlierCount);
        time = seconds;
        const std::tm local = *std::localtime(&seconds);
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::valid) << seconds;
        EXPECT_EQ(Observed(time), (Fields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec, 0, 0, 0,
                                          local.tm_yday + 1, local.tm_wday + 1}))
            << seconds;
    }
}

// A CTime whose instant the C library cannot convert has no calendar fields to give: its fields
// read -1 and a date-time made from it is invalid, never some other moment's.
TEST(CTimeSource, AnInstantTheCLibraryCannotConvertIsInvalidAndKeepsTheCount) {
    for (const std::time_t seconds :
         {std::numeric_limits<std::time_t>::max(), std::numeric_limits<std::time_t>::min()}) {
        const CTime unconvertible(seconds);
        EXPECT_EQ(unconvertible.GetYear(), -1) << seconds;
        EXPECT_EQ(unconvertible.GetMonth(), -1) << seconds;
        EXPECT_EQ(unconvertible.GetSecond(), -1) << seconds;
        CHighTime time = MomentAt(earlierCount);
        time = unconvertible;
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::invalid) << seconds;
        EXPECT_EQ(TicksOf(time), earlierCount) << seconds;
    }
}

} // namespace
