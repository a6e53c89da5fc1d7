// The console table as usual, plus the medians over repetitions (CPU time and counters),
// kept so that a benchmark can print its goals and ratios at the end of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace kl::bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // "BM_Name", or "BM_Name/arg:1" for a benchmark run with arguments.
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double us = r.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            // A median, once there, wins over the single runs.
            if (median || !has_median_[name]) {
                us_[name] = us;
                for (const auto& [key, c] : r.counters) counters_[name + "." + key] = c.value;
            }
            has_median_[name] = has_median_[name] || median;
        }
    }
    // CPU microseconds per iteration of a benchmark (by function name, and its arguments when
    // it has any); 0 when it did not run.
    double micros(const std::string& name) const { return find(us_, name); }
    double counter(const std::string& name, const std::string& key) const { return find(counters_, name + "." + key); }

private:
    static double find(const std::map<std::string, double>& m, const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    }
    std::map<std::string, double> us_, counters_;
    std::map<std::string, bool> has_median_;
};

// The command line with repetitions, interleaved, added unless the caller chose its own:
// the machine may be shared, and every benchmark should meet the same load.
inline std::vector<char*> with_repetitions(int argc, char** argv, int repetitions) {
    static std::string reps;
    reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    static char mix[] = "--benchmark_enable_random_interleaving=true", only[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    bool own = false;
    for (int i = 1; i < argc; ++i) own |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!own) args.insert(args.begin() + 1, {reps.data(), mix, only});
    args.push_back(nullptr);
    return args;
}

}  // namespace kl::bench
