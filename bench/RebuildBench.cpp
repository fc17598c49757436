// Rebuild: a selection-changed notification through PluginMain on documents of 10^3, 10^4 and
// 10^5 arts, against the host's own work for a scan of every art's ID.
#include <stdexcept>

#include "AIArtSuite.h"
#include "AIDictionarySuite.h"
#include "AIDocumentSuite.h"
#include "AIMatchingArtSuite.h"
#include "BenchCases.h"
#include "ExtensionRuntime.h"
#include "ui/PanelMessages.h"

namespace bench {

namespace {
// Sticky for the whole run: MarkCheckFailed sets it and nothing sets it back to false, so one
// failed check in one case still shows in AnyCheckFailed after later cases pass.
bool gCheckFailed = false;
}

// Records and prints the failure but does not stop the case that called it. A case that cannot go
// on must also call SkipWithError and return, as ChoosePluginTool's false result asks of its
// caller.
void MarkCheckFailed(const std::string& what) {
    gCheckFailed = true;
    std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
}
bool AnyCheckFailed() { return gCheckFailed; }

// Turns an exception from ChooseTool into a failed check and a skipped case. On false the state
// already carries the error, so the caller must return without entering its timing loop.
bool ChoosePluginTool(benchmark::State& state, host::UserActions& actions) {
    try {
        actions.ChooseTool("ZORLAT Tool");
    } catch (const std::exception&) {
        MarkCheckFailed("the plug-in's tool cannot be chosen");
        state.SkipWithError("no tool");
        return false;
    }
    return true;
}

BenchSession& RebuildSession() { return Session(); }

// An error is recorded, not thrown, so a timing loop runs on to its end. The events a rebuild
// sends stay in the runtime's list until the caller clears them.
void RebuildOnce(BenchSession& session) {
    if (AIErr error = session.NotifySelectionChanged())
        MarkCheckFailed("the selection-changed notification answered " + std::to_string(error));
}

// Counts the add-frame events among all those sent since the last ClearSent. A caller that wants
// the rows of one rebuild must therefore clear the list just before it.
int64_t RowsSent(host::HostApp& app) {
    static const std::string addFrame = zorlat::panel::EventType(zorlat::panel::kAddFrame);
    int64_t rows = 0;
    for (const host::ExtensionRuntime::SentEvent& event : app.extensions().Sent())
        if (event.type == addFrame) ++rows;
    return rows;
}

// Called at the end of each iteration, while the clock runs; otherwise the list would grow with
// every rebuild. Pausing stops the clock only: LoopCounters takes differences over the whole loop,
// paused stretches included.
void DropSentEvents(benchmark::State& state, host::HostApp& app) {
    // Not a copy, not a count: the bridge's list is dropped with the clock stopped.
    state.PauseTiming();
    app.extensions().ClearSent();
    state.ResumeTiming();
}

int32_t PanelMessagesSent(host::HostApp& app) {
    return app.extensions().Available() ? static_cast<int32_t>(app.extensions().Sent().size()) : 0;
}

// A running total, summed by function name over the dictionary suite and the art and document
// calls that lead to a dictionary. The cost of one operation is the difference between two
// readings. A function not named here is not counted.
int64_t DictionaryCalls(const BenchSession& session) {
    static const char* const kDictionaryFunctions[] = {
        "Key",           "AddRef",          "Release",         "IsKnown",
        "DeleteEntry",   "GetIntegerEntry", "SetIntegerEntry", "GetRealEntry",
        "SetRealEntry",  "GetBooleanEntry", "SetBooleanEntry", "GetStringEntry",
        "SetStringEntry"};
    int64_t calls = 0;
    for (const char* function : kDictionaryFunctions)
        calls += session.Calls(kAIDictionarySuite, function);
    calls +=
        session.Calls(kAIArtSuite, "GetDictionary") + session.Calls(kAIArtSuite, "HasDictionary");
    calls += session.Calls(kAIDocumentSuite, "GetDictionary");
    return calls;
}

// The cast only lets a const session reach app(); the call count is read, not changed.
int64_t HostCalls(const BenchSession& session) {
    return const_cast<BenchSession&>(session).app().faults().Calls();
}

// Call it after the loop, when iterations() is final. Both counters are means per iteration since
// this object was made: 250 more allocations over 10 iterations report as 25.
void LoopCounters::Report(benchmark::State& state) const {
    const double iterations = static_cast<double>(state.iterations());
    // Read before the first counter is written, because adding a counter allocates and would
    // otherwise be counted as the loop's work.
    const HeapCounts now = Heap();
    state.counters["allocs"] =
        static_cast<double>(now.allocations - heap_.allocations) / iterations;
    state.counters["host_calls"] = static_cast<double>(HostCalls(session_) - calls_) / iterations;
}

// One iteration's work, in functions of their own so that callgrind.sh counts the timed calls
// only and not the same work done before the loop.
[[gnu::noinline]] void TimedRebuild(BenchSession& session) { RebuildOnce(session); }
// Returns the floor's count so that the caller can hand it to DoNotOptimize.
[[gnu::noinline]] size_t TimedRebuildFloor(const HostSuites& suites) {
    return RebuildFloor(suites);
}

namespace {

void RebuildPlugin(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    const BenchDocument& document = session.Document(static_cast<size_t>(state.range(0)));
    RebuildOnce(session);  // the first rebuild after a document change makes the frame layer
    // Without this the rows of the first rebuild would be counted with those of the checked one:
    // 100 frames would show as 200 rows.
    session.app().extensions().ClearSent();
    // The notification must rebuild: one query of the document and one panel row per frame.
    const int64_t queries = session.Calls(kAIMatchingArtSuite, "GetMatchingArt");
    RebuildOnce(session);
    if (session.Calls(kAIMatchingArtSuite, "GetMatchingArt") == queries)
        MarkCheckFailed("a selection-changed notification did not rebuild the frame list");
    if (const int64_t rows = RowsSent(session.app()); rows != int64_t(document.frames))
        MarkCheckFailed("the rebuild sent " + std::to_string(rows) + " rows for " +
                        std::to_string(document.frames) + " frames");
    // The checked rebuild's rows go before the counters start, so the first timed iteration begins
    // with an empty list like the later ones.
    session.app().extensions().ClearSent();
    LoopCounters counters(session);
    for (auto _ : state) {
        TimedRebuild(session);
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.counters["arts"] = static_cast<double>(document.arts);
    state.counters["frames"] = static_cast<double>(document.frames);
    state.SetLabel("notification through PluginMain");
}

// The floor dispatches its rows through the bridge too, so the same row check applies to it as to
// the plug-in.
void RebuildFloorCase(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    const BenchDocument& document = session.Document(static_cast<size_t>(state.range(0)));
    session.app().extensions().ClearSent();
    // This call does two jobs: its result is compared with the document's frames, and the rows it
    // sends are what the next check counts.
    if (RebuildFloor(session.suites()) != document.frames)
        MarkCheckFailed("the rebuild floor found a different number of frames");
    if (const int64_t rows = RowsSent(session.app()); rows != int64_t(document.frames))
        MarkCheckFailed("the rebuild floor sent " + std::to_string(rows) + " rows for " +
                        std::to_string(document.frames) + " frames");
    LoopCounters counters(session);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimedRebuildFloor(session.suites()));
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.counters["arts"] = static_cast<double>(document.arts);
    state.counters["frames"] = static_cast<double>(document.frames);
}

// The scan alone: a document of the same arts with no frame, so no record is kept and no row is
// sent. What it allocates does not grow with the arts.
void RebuildNoFrames(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    const BenchDocument& document = session.Document(static_cast<size_t>(state.range(0)), false);
    // Run once untimed, so that work done only on the first rebuild after a document change stays
    // out of the counters.
    RebuildOnce(session);
    LoopCounters counters(session);
    for (auto _ : state) {
        TimedRebuild(session);
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.counters["arts"] = static_cast<double>(document.arts);
}

// A large selection: 3,000 ordinary arts selected in a document of 10^4 (the query lists 4,000
// with the groups holding them), so that the selection check reads every ID and finds no frame.
constexpr size_t kSelectedArts = 3000;

void RebuildSelectedPlugin(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    const BenchDocument& document =
        session.Document(static_cast<size_t>(state.range(0)), true, 0, kSelectedArts);
    // A minimum, not an equality, because the groups holding the selected arts are listed as well:
    // 3,000 asked for and 4,000 listed passes.
    if (document.selected < kSelectedArts)
        MarkCheckFailed("the document has " + std::to_string(document.selected) +
                        " selected arts, fewer than " + std::to_string(kSelectedArts));
    RebuildOnce(session);
    session.app().extensions().ClearSent();
    LoopCounters counters(session);
    for (auto _ : state) {
        TimedRebuild(session);
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.counters["arts"] = static_cast<double>(document.arts);
    state.counters["selected"] = static_cast<double>(document.selected);
}

// Uses the same document arguments as the plug-in case, so both face the same selection.
// RebuildFloor itself makes the selected-art query and reads each ID.
void RebuildSelectedFloor(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    const BenchDocument& document =
        session.Document(static_cast<size_t>(state.range(0)), true, 0, kSelectedArts);
    session.app().extensions().ClearSent();
    if (RebuildFloor(session.suites()) != document.frames)
        MarkCheckFailed("the rebuild floor found a different number of frames");
    LoopCounters counters(session);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimedRebuildFloor(session.suites()));
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.counters["arts"] = static_cast<double>(document.arts);
    state.counters["selected"] = static_cast<double>(document.selected);
}

}  // namespace

BENCHMARK(RebuildSelectedPlugin)
    ->Name("RebuildSelected/plugin")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RebuildSelectedFloor)
    ->Name("RebuildSelected/floor")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
// Runs at 1,000, 10,000, 100,000 and 1,000,000 arts, which the case reads as range(0). The floor
// and the scan below take the same sizes, so results can be compared size by size.
BENCHMARK(RebuildPlugin)
    ->Name("Rebuild/plugin")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RebuildFloorCase)
    ->Name("Rebuild/floor")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RebuildNoFrames)
    ->Name("RebuildScan/plugin")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench
