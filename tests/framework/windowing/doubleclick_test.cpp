// The double-click rule on sequences of presses: which press completes a double click.
#include "framework/windowing/doubleclick.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DoubleClickSettings settings{400, 5};
constexpr std::uint64_t link = 1;
constexpr std::uint64_t other = 2;

struct Press {
    std::uint64_t window;
    std::uint32_t time;
    POINT point;
};

struct Case {
    const char* name;
    std::vector<Press> presses;
    // Whether each press completes a double click.
    std::vector<bool> completes;
};

TEST(DoubleClickRule, TheSecondPressCloseInTimeAndPlaceCompletesOne) {
    const std::vector<Case> cases{
        {"a single press", {{link, 1000, {10, 10}}}, {false}},
        {"two quick presses", {{link, 1000, {10, 10}}, {link, 1200, {10, 10}}}, {false, true}},
        // The time is a bound that the second press must stay under.
        {"just in time", {{link, 1000, {10, 10}}, {link, 1399, {10, 10}}}, {false, true}},
        {"too late", {{link, 1000, {10, 10}}, {link, 1400, {10, 10}}}, {false, false}},
        {"at the distance", {{link, 1000, {10, 10}}, {link, 1100, {15, 5}}}, {false, true}},
        {"too far across", {{link, 1000, {10, 10}}, {link, 1100, {16, 10}}}, {false, false}},
        {"too far down", {{link, 1000, {10, 10}}, {link, 1100, {10, 4}}}, {false, false}},
        {"on another window", {{link, 1000, {10, 10}}, {other, 1100, {10, 10}}}, {false, false}},
        // A third press starts over; a fourth completes the next double click.
        {"four quick presses",
         {{link, 1000, {10, 10}},
          {link, 1100, {10, 10}},
          {link, 1200, {10, 10}},
          {link, 1300, {10, 10}}},
         {false, true, false, true}},
        // A late press is a first one again.
        {"late then quick",
         {{link, 1000, {10, 10}}, {link, 2000, {10, 10}}, {link, 2100, {10, 10}}},
         {false, false, true}},
        {"across a wrap of the clock",
         {{link, 0xFFFFFF00u, {10, 10}}, {link, 0x00000010u, {10, 10}}},
         {false, true}},
    };
    for (const Case& each : cases) {
        DoubleClickRule rule;
        std::vector<bool> completes;
        for (const Press& press : each.presses) {
            completes.push_back(rule.Press(settings, press.window, press.time, press.point));
        }
        EXPECT_EQ(completes, each.completes) << each.name;
    }
}

TEST(DoubleClickRule, TheSettingsOfTheSecondPressDecide) {
    DoubleClickRule rule;
    EXPECT_FALSE(rule.Press(settings, link, 1000, {10, 10}));
    EXPECT_TRUE(rule.Press(DoubleClickSettings{800, 5}, link, 1700, {10, 10}));
}

} // namespace
