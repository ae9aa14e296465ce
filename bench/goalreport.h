// One line of a benchmark's verdict: a figure as a ratio beside its goal, and whether it holds,
// printed alike by every benchmark so that a run's goals read as one table.
#pragma once

#include <cstdio>

enum class GoalBound {
    AtMost, // the ratio may reach the goal
    Below,  // the ratio must stay under it
};

inline void PrintGoal(const char* figure, double value, double base, double goal,
                      GoalBound bound = GoalBound::AtMost) {
    if (base <= 0) {
        std::printf("  %-58s n/a (nothing to compare with)\n", figure);
        return;
    }
    const double ratio = value / base;
    const bool met = bound == GoalBound::AtMost ? ratio <= goal : ratio < goal;
    std::printf("  %-58s %6.2f   goal %s %.2f: %s\n", figure, ratio,
                bound == GoalBound::AtMost ? "<=" : "<", goal, met ? "met" : "NOT met");
}
