// Memory: many rebuilds of one document leave the heap, the ledger and the resident set where
// they were after the first.
#include <cstdlib>

#include "BenchCases.h"
#include "ExtensionRuntime.h"

namespace bench {

int64_t gMemoryRebuilds = 1000;

namespace {

constexpr size_t kMemoryArts = 10000;

void RebuildsLeaveMemory(benchmark::State& state) {
    BenchSession& session = RebuildSession();
    session.Document(kMemoryArts);
    // The first rebuilds make what lasts: the frame layer, the host's tables at their size.
    for (int i = 0; i < 3; ++i) RebuildOnce(session);
    session.app().extensions().ClearSent();
    const HeapCounts heap = Heap();
    const int64_t resident = ResidentKib();
    const int64_t ledger = session.app().ledger().Outstanding();
    for (auto _ : state) {
        for (int64_t i = 0; i < gMemoryRebuilds; ++i) {
            RebuildOnce(session);
            DropSentEvents(state, session.app());
        }
    }
    const HeapCounts after = Heap();
    state.counters["rebuilds"] = static_cast<double>(gMemoryRebuilds);
    state.counters["heap_bytes_growth"] = static_cast<double>(after.liveBytes - heap.liveBytes);
    state.counters["heap_blocks_growth"] = static_cast<double>(after.liveBlocks - heap.liveBlocks);
    state.counters["rss_kib_growth"] = static_cast<double>(ResidentKib() - resident);
    state.counters["ledger_growth"] =
        static_cast<double>(session.app().ledger().Outstanding() - ledger);
    if (after.liveBytes != heap.liveBytes || after.liveBlocks != heap.liveBlocks ||
        session.app().ledger().Outstanding() != ledger)
        MarkCheckFailed("rebuilds left memory or host references behind");
}

}  // namespace

BENCHMARK(RebuildsLeaveMemory)
    ->Name("Memory/rebuilds")
    ->Arg(kMemoryArts)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace bench
