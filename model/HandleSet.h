// A set of host handles for membership tests, filled at once from a query's answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zorlat {

// Open addressing over the handles' addresses: filling costs one probe per handle instead of a
// sort, which matters when a large selection is asked about a few frames.
template <typename Handle>
class HandleSet {
  public:
    void Assign(std::span<Handle const> handles) {
        size_t capacity = 16;
        while (capacity < 2 * handles.size()) capacity *= 2;
        slots_.assign(capacity, Handle{});
        mask_ = capacity - 1;
        holdsNull_ = false;
        for (Handle handle : handles) {
            // Null marks an empty slot, so a null handle is kept aside.
            if (!handle) {
                holdsNull_ = true;
                continue;
            }
            size_t at = SlotOf(handle);
            while (slots_[at] && slots_[at] != handle) at = (at + 1) & mask_;
            slots_[at] = handle;
        }
    }

    bool Contains(Handle handle) const {
        if (!handle) return holdsNull_;
        if (slots_.empty()) return false;
        for (size_t at = SlotOf(handle); slots_[at]; at = (at + 1) & mask_)
            if (slots_[at] == handle) return true;
        return false;
    }

  private:
    size_t SlotOf(Handle handle) const {
        // Fibonacci hashing: addresses share their low bits, the product's high bits do not.
        const uint64_t address = reinterpret_cast<uintptr_t>(handle);
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    std::vector<Handle> slots_;
    size_t mask_ = 0;
    bool holdsNull_ = false;
};

}  // namespace zorlat
