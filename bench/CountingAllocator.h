// The benchmark program replaces the global allocator: every operator new and delete of the
// process (the loaded plug-in's and the host's included) goes through malloc and is counted
// here. The program runs its cases on one thread.
#pragma once

#include <cstdint>

namespace bench {

struct HeapCounts {
    uint64_t allocations = 0;  // calls of any operator new since the process began
    int64_t liveBytes = 0;     // requested bytes of the blocks not yet deleted
    int64_t liveBlocks = 0;
};

HeapCounts Heap();

// Resident set size of the process in kibibytes, from /proc/self/statm.
int64_t ResidentKib();

// Merges the heap's freed small blocks now, so that a timed loop does not pay for what the work
// before it freed: the allocator merges them on the next large request, whichever that is.
void SettleHeap();

}  // namespace bench
