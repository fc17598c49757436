// The handles of the host's short-lived objects (strings, character features, text ranges, hit
// references, file paths, access references, application contexts, cursor resources).
//
// A handle is a 64-bit value, most significant bit first:
//
//     kind 8 bits | slot 24 bits | generation 32 bits
//
// Zero is the null handle, and the kind field of a handle is never zero, so no address a
// program can hold (at most 57 bits) reads as a handle. A slot's generation starts at 1 and
// advances when its object is released, so a released handle never names the slot's next
// object, whatever memory that object occupies; a slot whose generation is used up is retired.
// Resolving is a bounds check, one array access and two comparisons.
//
// The slot also counts the handle's outstanding acquisitions and keeps its label, so that the
// ledger counts these objects where the handle already points instead of in a table of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "LedgerKind.h"

namespace host {

class ObjectHandles {
  public:
    // What giving back one acquisition did.
    enum class Released {
        kNotLive,  // no live handle of that kind: nothing changed
        kHeld,     // acquisitions remain
        kLast,     // that was the last: the handle is stale now
    };

    // Whether a value has a handle's shape (a kind field), which no address has.
    static bool IsHandleValue(uint64_t value) noexcept {
        return (value >> (kGenerationBits + kSlotBits)) != 0;
    }

    // A new handle naming the object, with one acquisition outstanding. Throws std::bad_alloc
    // when every slot is taken.
    uint64_t Issue(LedgerKind kind, void* object, LedgerLabel label = {});
    // The object a live handle of that kind names; null for a released, foreign or null handle
    // and for one of another kind.
    void* Find(LedgerKind kind, uint64_t handle) const noexcept {
        const Slot* slot = Live(kind, handle);
        return slot ? slot->object : nullptr;
    }
    // One more acquisition of a live handle; false (and nothing counted) for any other.
    bool Acquire(LedgerKind kind, uint64_t handle) noexcept {
        Slot* slot = Live(kind, handle);
        if (!slot) return false;
        ++slot->count;
        return true;
    }
    // Gives back one acquisition; on the last the handle goes stale.
    Released Release(LedgerKind kind, uint64_t handle) noexcept {
        Slot* slot = Live(kind, handle);
        if (!slot) return Released::kNotLive;
        if (--slot->count > 0) return Released::kHeld;
        Free(*slot, static_cast<uint32_t>((handle >> kGenerationBits) & kSlotMask));
        return Released::kLast;
    }
    // Outstanding acquisitions of a handle of that kind; 0 for one that is not live.
    int64_t Count(LedgerKind kind, uint64_t handle) const noexcept {
        const Slot* slot = Live(kind, handle);
        return slot ? slot->count : 0;
    }
    // The handle goes stale whatever acquisitions it had; nothing for a handle that is not live.
    void Retire(uint64_t handle) noexcept;
    // Handles live now.
    size_t LiveCount() const { return slots_.size() - free_.size() - retired_; }

    // Calls visit(kind, label, count) for every live handle, in slot order.
    template <typename Visit>
    void ForEachLive(Visit&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.object) visit(slot.kind, slot.label, slot.count);
    }

  private:
    static constexpr int kGenerationBits = 32;
    static constexpr int kSlotBits = 24;
    static constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;
    static uint64_t KindCode(LedgerKind kind) { return static_cast<uint64_t>(kind) + 1; }

    struct Slot {
        void* object = nullptr;  // null while free
        uint32_t generation = 1;
        LedgerKind kind = LedgerKind::kOther;
        int64_t count = 0;
        LedgerLabel label;
    };

    const Slot* Live(LedgerKind kind, uint64_t handle) const noexcept {
        const uint64_t index = (handle >> kGenerationBits) & kSlotMask;
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        // The slot's own kind too: a value whose kind field was changed names nothing.
        if (slot.generation != static_cast<uint32_t>(handle) || !slot.object || slot.kind != kind ||
            (handle >> (kGenerationBits + kSlotBits)) != KindCode(kind))
            return nullptr;
        return &slot;
    }
    Slot* Live(LedgerKind kind, uint64_t handle) noexcept {
        return const_cast<Slot*>(static_cast<const ObjectHandles*>(this)->Live(kind, handle));
    }
    // The slot's handle goes stale and the slot is free for the next object, or retired.
    void Free(Slot& slot, uint32_t index) noexcept;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;  // the most recently freed last, and taken first
    size_t retired_ = 0;
};

}  // namespace host
