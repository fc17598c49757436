// Start-up: "SP Interface" / "Startup" and the application-started notification to a freshly
// loaded plug-in, against acquiring and releasing the suites it holds.
#include <memory>
#include <vector>

#include "BenchCases.h"
#include "DynamicLibrary.h"
#include "SPCallers.h"
#include "StandInSuites.h"
#include "plugin/SuiteTables.h"

namespace bench {

namespace {

struct SuiteName {
    const char* name;
    int32_t version;
};

// Every suite of the plug-in's three tables.
std::vector<SuiteName> PluginSuites() {
    std::vector<SuiteName> suites;
    for (const zorlat::SuiteEntry& entry : zorlat::kBaseSuites)
        suites.push_back({entry.name, entry.version});
    for (const zorlat::SuiteEntry* entry = zorlat::kOwnSuites.data(); entry->name; ++entry)
        suites.push_back({entry->name, entry->version});
    for (const zorlat::SuiteEntry* entry = zorlat::kLateSuites.data(); entry->name; ++entry)
        suites.push_back({entry->name, entry->version});
    return suites;
}

host::HostOptions Options() {
    host::HostOptions options;
    options.applicationFolder = BinFolder();
    return options;
}

void StartupPlugin(benchmark::State& state) {
    EndSession();
    const std::filesystem::path file =
        std::filesystem::path(BinFolder()) / host::os::PluginFileName();
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<host::HostApp>(Options(), host::StandInSuites());
        host::PluginRecord& plugin = app->LoadPlugin(file);
        const uint64_t before = Heap().allocations;
        state.ResumeTiming();
        AIErr error = app->Startup(plugin);
        if (!error) error = app->Notify(kAIApplicationStartedNotifier);
        state.PauseTiming();
        allocations += Heap().allocations - before;
        if (error) MarkCheckFailed("start-up failed");
        app->Notify(kAIApplicationShutdownNotifier);
        app->Shutdown(plugin);
        app.reset();
        state.ResumeTiming();
    }
    state.counters["allocs"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void StartupFloor(benchmark::State& state) {
    EndSession();
    const std::vector<SuiteName> suites = PluginSuites();
    state.counters["suites"] = static_cast<double>(suites.size());
    host::HostApp app(Options(), host::StandInSuites());
    const SPBasicSuite& basic = *app.basicSuite();
    const uint64_t before = Heap().allocations;
    for (auto _ : state) {
        for (const SuiteName& suite : suites) {
            const void* table = nullptr;
            if (basic.AcquireSuite(suite.name, suite.version, &table))
                MarkCheckFailed(std::string("acquiring ") + suite.name);
        }
        for (const SuiteName& suite : suites) basic.ReleaseSuite(suite.name, suite.version);
    }
    state.counters["allocs"] =
        static_cast<double>(Heap().allocations - before) / static_cast<double>(state.iterations());
}

}  // namespace

// Each iteration loads the library into a new host outside the timed part, which costs many
// times the start-up itself: a shorter timed total keeps the run short.
BENCHMARK(StartupPlugin)->Name("Startup/plugin")->MinTime(0.05)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartupFloor)->Name("Startup/floor")->Unit(benchmark::kMicrosecond);

}  // namespace bench
