// One line of a benchmark's verdict: a figure as a ratio beside its goal, and whether it holds,
// printed alike by every benchmark so that a run's goals read as one table.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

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

// A figure measured in several rounds: the range of its ratios beside the goal, which holds only
// when it holds in every round; `pooled` is the ratio of the sums, the figure of all rounds as one.
inline void PrintGoalOverRounds(const char* figure, const std::vector<double>& ratios,
                                double pooled, double goal) {
    if (ratios.empty()) {
        std::printf("  %-58s n/a (no round)\n", figure);
        return;
    }
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    const auto met =
        std::count_if(ratios.begin(), ratios.end(), [goal](double ratio) { return ratio <= goal; });
    std::printf("  %-58s %.2f-%.2f (all %.2f)   goal <= %.2f: ", figure, *least, *most, pooled,
                goal);
    if (met == static_cast<long>(ratios.size())) {
        std::printf("met\n");
    } else {
        std::printf("NOT met (in %ld of %zu rounds)\n", static_cast<long>(met), ratios.size());
    }
}
