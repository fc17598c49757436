#include "ObjectHandles.h"

#include <new>

namespace host {

uint64_t ObjectHandles::Issue(LedgerKind kind, void* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() > kSlotMask) throw std::bad_alloc();
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& entry = slots_[slot];
    entry.object = object;
    return (KindCode(kind) << (kGenerationBits + kSlotBits)) | (uint64_t{slot} << kGenerationBits) |
           entry.generation;
}

void ObjectHandles::Retire(uint64_t handle) noexcept {
    const uint64_t slot = (handle >> kGenerationBits) & kSlotMask;
    if (slot >= slots_.size()) return;
    Slot& entry = slots_[slot];
    if (!entry.object || entry.generation != static_cast<uint32_t>(handle)) return;
    entry.object = nullptr;
    if (++entry.generation == 0) {
        // Every value of this slot has been handed out: it is never used again.
        ++retired_;
        return;
    }
    free_.push_back(static_cast<uint32_t>(slot));
}

}  // namespace host
