// The benchmark program: Google Benchmark's runner with a reporter that also keeps every result,
// then a table of each plug-in case against its floor from this one run.
//
//   zorlat_bench [benchmark flags] [--memory_rebuilds=N]
//
// Exits with 1 when a case's own check failed (a drag step that touched a dictionary, rebuilds
// that left memory behind, a floor that found other frames than the plug-in).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchCases.h"

namespace bench {

extern int64_t gMemoryRebuilds;

namespace {

// One result per case name (without the aggregate suffix): the median when repetitions ran.
struct Result {
    double realTime = 0;  // per iteration, in the case's unit
    std::string unit;
    std::map<std::string, double> counters;
    std::string error;
    bool median = false;
};

class KeepingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool isMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !isMedian) continue;
            // The name without what the runner appends for a case's own settings.
            std::string name = run.run_name.str();
            for (const char* suffix : {"/min_time:", "/iterations:"})
                if (const size_t at = name.find(suffix); at != std::string::npos) name.resize(at);
            Result& result = results[name];
            if (result.median && !isMedian) continue;
            result.median = isMedian;
            result.realTime = run.GetAdjustedRealTime();
            result.unit = benchmark::GetTimeUnitString(run.time_unit);
            result.error = run.error_occurred ? run.error_message : "";
            result.counters.clear();
            for (const auto& [key, counter] : run.counters) result.counters[key] = counter.value;
        }
    }
    std::map<std::string, Result> results;
};

double ToMicroseconds(const Result& r) {
    if (r.unit == "ns") return r.realTime / 1000.0;
    if (r.unit == "ms") return r.realTime * 1000.0;
    if (r.unit == "s") return r.realTime * 1e6;
    return r.realTime;
}

void PrintComparisons(const std::map<std::string, Result>& results) {
    std::printf("\n| case | plug-in | floor | plug-in/floor | allocs plug-in | allocs floor |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const auto& [name, plugin] : results) {
        const size_t at = name.find("/plugin");
        if (at == std::string::npos) continue;
        std::string floorName = name;
        floorName.replace(at, 7, "/floor");
        const auto floor = results.find(floorName);
        const std::string label = name.substr(0, at) + name.substr(at + 7);
        if (!plugin.error.empty()) {
            std::printf("| %s | not measured: %s | | | | |\n", label.c_str(), plugin.error.c_str());
            continue;
        }
        if (floor == results.end() || !floor->second.error.empty()) {
            std::printf("| %s | %.1f us | no floor | | %.0f | |\n", label.c_str(),
                        ToMicroseconds(plugin),
                        plugin.counters.count("allocs") ? plugin.counters.at("allocs") : 0.0);
            continue;
        }
        auto allocs = [](const Result& r) {
            auto it = r.counters.find("allocs");
            return it == r.counters.end() ? 0.0 : it->second;
        };
        std::printf("| %s | %.1f us | %.1f us | %.2f | %.0f | %.0f |\n", label.c_str(),
                    ToMicroseconds(plugin), ToMicroseconds(floor->second),
                    ToMicroseconds(plugin) / ToMicroseconds(floor->second), allocs(plugin),
                    allocs(floor->second));
    }
    for (const char* kind : {"Rebuild/plugin", "Rebuild/floor", "RebuildScan/plugin"}) {
        const auto small = results.find(std::string(kind) + "/10000");
        const auto large = results.find(std::string(kind) + "/100000");
        if (small == results.end() || large == results.end() || !small->second.error.empty() ||
            !large->second.error.empty())
            continue;
        std::printf("growth 10^4 -> 10^5 arts, %s: %.2f x\n", kind,
                    ToMicroseconds(large->second) / ToMicroseconds(small->second));
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        constexpr char kRebuilds[] = "--memory_rebuilds=";
        if (std::strncmp(argv[i], kRebuilds, sizeof kRebuilds - 1) == 0)
            bench::gMemoryRebuilds = std::atoll(argv[i] + sizeof kRebuilds - 1);
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintComparisons(reporter.results);
    bench::EndSession();
    benchmark::Shutdown();
    if (bench::AnyCheckFailed()) {
        std::fprintf(stderr, "a benchmark's own check failed\n");
        return 1;
    }
    return 0;
}
