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

// Whether the plug-in library rebuilds its frame list on a selection-changed notification; asked
// once with a small document.
bool LibraryRebuildsOnNotification();
// The session the rebuild cases use: the library when it rebuilds on notification, otherwise the
// plug-in's classes in-process.
BenchSession& RebuildSession();
// One rebuild as the rebuild session does it: the notification through PluginMain, or a direct
// call of ZorlatPlugin::RebuildFrameList in-process.
void RebuildOnce(BenchSession& session);
// Frames in the plug-in's collection, when it can be seen (in-process); -1 otherwise.
int64_t PluginFrameCount();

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

}  // namespace bench
