// Every operator new of the program counts up, every delete down. The count does not depend on
// block sizes or the allocator's caches, so equal counts mean nothing was left behind.
#include "LiveObjects.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZORLAT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORLAT_UNDER_ASAN 1
#endif
#endif

namespace zorlat_reliability {

#ifndef ZORLAT_UNDER_ASAN
namespace {
std::atomic<int64_t> gLiveObjects{0};
}  // namespace

bool CountingObjects() {
    const char* preload = std::getenv("LD_PRELOAD");
    return !(preload && std::string(preload).find("valgrind") != std::string::npos);
}
int64_t LiveObjects() { return gLiveObjects.load(); }

}  // namespace zorlat_reliability

void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    ++zorlat_reliability::gLiveObjects;
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept {
    if (!block) return;
    --zorlat_reliability::gLiveObjects;
    std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
#else
bool CountingObjects() { return false; }
int64_t LiveObjects() { return 0; }

}  // namespace zorlat_reliability
#endif
