#include "ObjectHandles.h"

#include <algorithm>
#include <new>

namespace host {

uint64_t ObjectHandles::Issue(LedgerKind kind, void* object, LedgerLabel label) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() > kSlotMask) throw std::bad_alloc();
        // Room for every slot in the free list first, so that freeing one never allocates and
        // a failure here leaves no slot that is neither live nor free.
        if (free_.capacity() <= slots_.size())
            free_.reserve(std::max<size_t>(2 * free_.capacity(), slots_.size() + 1));
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = object;
    slot.kind = kind;
    slot.count = 1;
    slot.label = label;
    return (KindCode(kind) << (kGenerationBits + kSlotBits)) |
           (uint64_t{index} << kGenerationBits) | slot.generation;
}

void ObjectHandles::Retire(uint64_t handle) noexcept {
    const uint64_t index = (handle >> kGenerationBits) & kSlotMask;
    if (index >= slots_.size()) return;
    Slot& slot = slots_[index];
    if (!slot.object || slot.generation != static_cast<uint32_t>(handle)) return;
    Free(slot, static_cast<uint32_t>(index));
}

void ObjectHandles::Free(Slot& slot, uint32_t index) noexcept {
    slot.object = nullptr;
    slot.count = 0;
    slot.label = {};
    if (++slot.generation == 0) {
        // Every value of this slot has been handed out: it is never used again.
        ++retired_;
        return;
    }
    free_.push_back(index);
}

}  // namespace host
