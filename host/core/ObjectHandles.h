// The handles of the host's short-lived objects (strings, character features, text ranges, hit
// references, file paths, access references, application contexts, cursor resources).
//
// A handle is a 64-bit value, most significant bit first:
//
//     kind 8 bits | slot 24 bits | generation 32 bits
//
// Zero is the null handle. A slot's generation starts at 1 and advances when its object is
// released, so a released handle never names the slot's next object, whatever memory that
// object occupies; a slot whose generation is used up is retired. Resolving is a bounds check,
// one array access and two comparisons.
#pragma once

#include <cstdint>
#include <vector>

#include "Ledger.h"

namespace host {

class ObjectHandles {
  public:
    // A new handle naming the object. Throws std::bad_alloc when every slot is taken.
    uint64_t Issue(LedgerKind kind, void* object);
    // The object a live handle of that kind names; null for a released, foreign or null handle
    // and for one of another kind.
    void* Find(LedgerKind kind, uint64_t handle) const noexcept {
        const uint64_t slot = (handle >> kGenerationBits) & kSlotMask;
        if (slot >= slots_.size()) return nullptr;
        const Slot& entry = slots_[slot];
        if (entry.generation != static_cast<uint32_t>(handle) || !entry.object ||
            (handle >> (kGenerationBits + kSlotBits)) != KindCode(kind))
            return nullptr;
        return entry.object;
    }
    // The handle goes stale; nothing for a handle that is not live.
    void Retire(uint64_t handle) noexcept;
    // Handles live now.
    size_t LiveCount() const { return slots_.size() - free_.size() - retired_; }

  private:
    static constexpr int kGenerationBits = 32;
    static constexpr int kSlotBits = 24;
    static constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;
    static uint64_t KindCode(LedgerKind kind) { return static_cast<uint64_t>(kind) + 1; }

    struct Slot {
        void* object = nullptr;  // null while free
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;  // the most recently freed last, and taken first
    size_t retired_ = 0;
};

}  // namespace host
