/*
 * Replaces the global operator new and delete with versions that keep running counts on top of
 * malloc. The new forms end in Allocate, which writes a small header just in front of the block it
 * returns; the delete forms end in Free, which reads that header to correct the counts and to find
 * the pointer malloc gave. A block from one side must therefore go back through the other.
 */
#include "CountingAllocator.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Plain counters: the cases run on the benchmark's main thread only.
uint64_t gAllocations = 0;
// Signed, since the difference of two readings is negative when more was freed than allocated
// between them.
int64_t gLiveBytes = 0;
int64_t gLiveBlocks = 0;

// Each block carries its requested size in front of it, so that the live bytes count what the
// program asked for, whatever spare room malloc happens to hand out with a block.
struct Header {
    std::size_t size;
    std::size_t offset;  // from the start of what malloc gave to the block
};
// Moving a 16-byte aligned pointer on by 16 keeps its alignment, so ordinary blocks stay aligned
// as malloc made them.
constexpr std::size_t kHeaderRoom = 16;
static_assert(sizeof(Header) <= kHeaderRoom);

// Returns null on failure and then leaves the counters alone. With alignment 64 the room is 64
// bytes: the block starts 64 bytes into the raw memory, still aligned, and the header fills the
// last 16 bytes before it. A request for 0 bytes still gets a block of its own, because the room
// is added.
void* Allocate(std::size_t size, std::size_t alignment = 0) noexcept {
    const std::size_t room = alignment > kHeaderRoom ? alignment : kHeaderRoom;
    void* raw = nullptr;
    // posix_memalign accepts only powers of two that are multiples of a pointer's size, which
    // larger alignments are; malloc already meets the smaller ones and the default of 0.
    if (alignment > alignof(std::max_align_t)) {
        // Failure is reported by the result, and raw need not be null then, so it is reset for the
        // test below.
        if (posix_memalign(&raw, alignment, size + room) != 0) raw = nullptr;
    } else {
        raw = std::malloc(size + room);
    }
    if (!raw) return nullptr;
    auto* block = static_cast<unsigned char*>(raw) + room;
    *reinterpret_cast<Header*>(block - kHeaderRoom) = Header{size, room};
    ++gAllocations;
    ++gLiveBlocks;
    gLiveBytes += static_cast<int64_t>(size);
    return block;
}

void Free(void* pointer) noexcept {
    // Deleting null must do nothing, and there is no header in front of it to read.
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer);
    const Header header = *reinterpret_cast<Header*>(block - kHeaderRoom);
    --gLiveBlocks;
    gLiveBytes -= static_cast<int64_t>(header.size);
    // The offset is 16 for ordinary blocks and the alignment itself for larger ones, so this gives
    // back exactly the pointer malloc returned.
    std::free(block - header.offset);
}

// For the forms of new that may not return null; the nothrow forms pass Allocate's null on to
// their caller.
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void* block = Allocate(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

namespace bench {

HeapCounts Heap() { return {gAllocations, gLiveBytes, gLiveBlocks}; }

// Returns -1 when the file cannot be opened or read. The second number counts resident pages: 2560
// pages of 4096 bytes give 2560 * 4 = 10240.
int64_t ResidentKib() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return -1;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    if (read != 2) return -1;
    return static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

void SettleHeap() { malloc_trim(0); }

}  // namespace bench

// The replaced global allocator. Exported from the program, so that the plug-in library the host
// loads and the C++ runtime resolve to it too.
#define BENCH_EXPORT __attribute__((visibility("default")))

BENCH_EXPORT void* operator new(std::size_t size) { return AllocateOrThrow(size); }
BENCH_EXPORT void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
BENCH_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
BENCH_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
BENCH_EXPORT void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
BENCH_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
BENCH_EXPORT void* operator new(std::size_t size, std::align_val_t alignment,
                                const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
BENCH_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment,
                                  const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

BENCH_EXPORT void operator delete(void* block) noexcept { Free(block); }
BENCH_EXPORT void operator delete[](void* block) noexcept { Free(block); }
// The size passed in is not needed, since the header holds the requested one.
BENCH_EXPORT void operator delete(void* block, std::size_t) noexcept { Free(block); }
BENCH_EXPORT void operator delete[](void* block, std::size_t) noexcept { Free(block); }
// The language calls this form when a constructor throws inside a nothrow new.
BENCH_EXPORT void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
BENCH_EXPORT void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
// The header's offset already reflects the alignment, so aligned blocks need no other way of
// freeing.
BENCH_EXPORT void operator delete(void* block, std::align_val_t) noexcept { Free(block); }
BENCH_EXPORT void operator delete[](void* block, std::align_val_t) noexcept { Free(block); }
BENCH_EXPORT void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}
BENCH_EXPORT void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}
BENCH_EXPORT void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}
BENCH_EXPORT void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}
