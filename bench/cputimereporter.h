// A console reporter that also keeps each benchmark's mean processor time per iteration, for the
// ratios a benchmark prints against the baseline measured in the same run. Processor time, not
// the wall clock: on a shared machine the wall clock says more about the neighbours than about
// the code.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class CpuTimeReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    CpuTimeReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                Mean& mean = m_cpuTimes[run.benchmark_name()];
                mean.sum += run.GetAdjustedCPUTime();
                ++mean.count;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The processor time per iteration of benchmark `ours` over that of `baseline`, or nothing
    // when either did not run.
    std::optional<double> Ratio(const std::string& ours, const std::string& baseline) const {
        const auto oursTime = m_cpuTimes.find(ours);
        const auto baselineTime = m_cpuTimes.find(baseline);
        if (oursTime == m_cpuTimes.end() || baselineTime == m_cpuTimes.end()) {
            return std::nullopt;
        }
        return oursTime->second.Value() / baselineTime->second.Value();
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        double Value() const { return sum / count; }
    };
    std::map<std::string, Mean> m_cpuTimes;
};
