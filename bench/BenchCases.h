// Helpers the cases share: which session runs the rebuild, counting allocations and host calls
// over a timed loop, and clearing the bridge's copies of what the plug-in sent.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "BenchSession.h"
#include "CountingAllocator.h"

namespace bench {

// The session the rebuild cases use: the plug-in library, loaded by the host's loader.
BenchSession& RebuildSession();
// One rebuild: a selection-changed notification through PluginMain.
void RebuildOnce(BenchSession& session);
// Rows (add-frame messages) the plug-in sent to the panel since the bridge's copies were cleared.
int64_t RowsSent(host::HostApp& app);

// The bridge keeps a copy of every event the plug-in sends until it is cleared; the real
// extension runtime keeps none, so the cases drop them outside the timed work.
void DropSentEvents(benchmark::State& state, host::HostApp& app);
int32_t PanelMessagesSent(host::HostApp& app);

// Host calls that touch a dictionary (the dictionary suite, and dictionaries of art and
// document).
int64_t DictionaryCalls(const BenchSession& session);
// Every host call so far.
int64_t HostCalls(const BenchSession& session);

// Per-iteration counters over a timed loop.
class LoopCounters {
  public:
    explicit LoopCounters(const BenchSession& session)
        : session_(session), heap_(Heap()), calls_(HostCalls(session)) {}
    // Sets "allocs" and "host_calls" per iteration.
    void Report(benchmark::State& state) const;

  private:
    const BenchSession& session_;
    HeapCounts heap_;
    int64_t calls_;
};

// Set by a case whose check failed; the program then exits with a failure.
void MarkCheckFailed(const std::string& what);
bool AnyCheckFailed();

// Chooses the plug-in's drawing tool; false, with the case skipped and the check failed, when
// the plug-in did not register it.
bool ChoosePluginTool(benchmark::State& state, host::UserActions& actions);

}  // namespace bench
