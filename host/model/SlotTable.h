// Owner of one kind of document object, addressed by (index, generation) in constant time.
//
// Objects live in fixed blocks of slots, filled in index order and never moved: objects made one
// after another sit side by side, so a walk in creation order reads memory in order, and a
// pointer to an object stays valid for as long as the object lives.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Handles.h"

namespace host::model {

// A slot is free, live, or buried: a buried object is kept (for undo) but does not resolve.
// An object with a Recycle() member stays made in its freed slot, Recycle() having made it as
// new, so the slot's next occupant reuses what the object holds (its allocations) in place.
// A type that names a Detail gets one per slot, beside the objects in slot order and made when
// the slot is first used, and is made with a pointer to it: the parts of objects made one
// after another lie side by side too, and not wherever the heap had room at the time.
struct NoSlotDetail {};
template <class T>
struct SlotDetail {
    using Type = NoSlotDetail;
};
template <class T>
requires requires { typename T::Detail; }
struct SlotDetail<T> {
    using Type = typename T::Detail;
};

template <class T>
class SlotTable {
  public:
    struct Place {
        uint32_t index;
        uint32_t generation;
    };

    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;
    ~SlotTable() {
        for (uint32_t index = 0; index < count_; ++index) {
            if (SlotAt(index).made) ObjectAt(index)->~T();
            if constexpr (kHasDetail) DetailAt(index)->~Detail();
        }
    }

    // Makes an object in a free slot (the most recently freed first, else a new one at the
    // end); nothing when every index is in use or retired.
    template <class... Args>
    std::optional<Place> Emplace(Args&&... args) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
        } else {
            if (count_ > handle_layout::kMaxIndex) return std::nullopt;
            // Left uninitialized: the system gives a large block pages as they are first used.
            if (count_ % kBlockSlots == 0) blocks_.push_back(std::unique_ptr<Block>(new Block));
            index = count_;
        }
        const bool reused = !free_.empty();
        Slot& slot = SlotAt(index);
        if constexpr (kHasDetail) {
            if (!reused)
                new (blocks_[index >> kBlockShift]->details[index & (kBlockSlots - 1)]) Detail();
        }
        if constexpr (kRecycled && sizeof...(Args) == 0) {
            if (!reused || !slot.made) Make(index);
        } else {
            Make(index, std::forward<Args>(args)...);
        }
        if (reused) {
            free_.pop_back();
        } else {
            slot.generation = 1;
            ++count_;
        }
        slot.made = true;
        slot.state = State::kLive;
        slot.tag = 0;
        ++liveCount_;
        return Place{index, slot.generation};
    }

    // A byte the owner keeps beside the object, read without touching the object; 0 when made.
    void SetTag(uint32_t index, uint8_t tag) { SlotAt(index).tag = tag; }
    // The tag of the live object at that place, or nothing.
    std::optional<uint8_t> FindTag(uint32_t index, uint32_t generation) const {
        if (index >= count_) return std::nullopt;
        const Slot& slot = SlotAt(index);
        if (slot.state != State::kLive || slot.generation != generation) return std::nullopt;
        return slot.tag;
    }

    // The object at that index whatever its state; only for an index this table gave out.
    T* At(uint32_t index) const { return ObjectAt(index); }

    // The live object at that place, or null.
    T* Find(uint32_t index, uint32_t generation) const {
        if (index >= count_) return nullptr;
        const Slot& slot = SlotAt(index);
        return slot.state == State::kLive && slot.generation == generation ? ObjectAt(index)
                                                                           : nullptr;
    }

    void Bury(uint32_t index) {
        Slot& slot = SlotAt(index);
        if (slot.state == State::kLive) --liveCount_;
        slot.state = State::kBuried;
    }

    void Revive(uint32_t index) {
        Slot& slot = SlotAt(index);
        if (slot.state != State::kLive) ++liveCount_;
        slot.state = State::kLive;
    }

    // Destroys (or recycles) the object; the slot's next occupant gets a new generation.
    void Release(uint32_t index) {
        Slot& slot = SlotAt(index);
        if (slot.state == State::kFree) return;
        if (slot.state == State::kLive) --liveCount_;
        slot.state = State::kFree;
        if (slot.generation == handle_layout::kMaxGeneration) {   // retired for good
            if constexpr (kRecycled) ObjectAt(index)->Recycle();  // what its detail holds goes
            ObjectAt(index)->~T();
            slot.made = false;
            return;
        }
        if constexpr (kRecycled) {
            ObjectAt(index)->Recycle();
        } else {
            ObjectAt(index)->~T();
            slot.made = false;
        }
        ++slot.generation;
        free_.push_back(index);
    }

    size_t liveCount() const { return liveCount_; }

    // Calls f(T&) on every live object, in slot order.
    template <class F>
    void ForEachLive(F&& f) const {
        for (uint32_t index = 0; index < count_; ++index)
            if (SlotAt(index).state == State::kLive) f(*ObjectAt(index));
    }

  private:
    static constexpr bool kRecycled = requires(T & object) { object.Recycle(); };
    using Detail = typename SlotDetail<T>::Type;
    static constexpr bool kHasDetail = !std::is_same_v<Detail, NoSlotDetail>;
    enum class State : uint8_t { kFree, kLive, kBuried };
    struct Slot {  // set when its index is first used
        uint32_t generation;
        State state;
        uint8_t tag;
        bool made;  // an object stands in the slot (live, buried, or freed and recycled)
    };
    // About 256 KiB of objects per block, a power of two of them so that finding one is a shift:
    // large enough that a walk seldom leaves a block, and only the pages in use are resident.
    static constexpr size_t kBlockBytes = size_t{256} << 10;
    static constexpr uint32_t kBlockSlots = static_cast<uint32_t>(
        std::bit_floor(sizeof(T) >= kBlockBytes ? size_t{1} : kBlockBytes / sizeof(T)));
    static constexpr int kBlockShift = std::countr_zero(kBlockSlots);
    struct Block {
        alignas(T) std::byte objects[kBlockSlots][sizeof(T)];
        alignas(Detail) std::byte details[kHasDetail ? kBlockSlots : 1][sizeof(Detail)];
        Slot slots[kBlockSlots];
    };

    template <class... Args>
    void Make(uint32_t index, Args&&... args) {
        if constexpr (kHasDetail)
            new (StorageAt(index)) T(DetailAt(index), std::forward<Args>(args)...);
        else
            new (StorageAt(index)) T(std::forward<Args>(args)...);
    }
    Detail* DetailAt(uint32_t index) const {
        return std::launder(reinterpret_cast<Detail*>(
            blocks_[index >> kBlockShift]->details[index & (kBlockSlots - 1)]));
    }

    std::byte* StorageAt(uint32_t index) const {
        return blocks_[index >> kBlockShift]->objects[index & (kBlockSlots - 1)];
    }
    T* ObjectAt(uint32_t index) const {
        return std::launder(reinterpret_cast<T*>(StorageAt(index)));
    }
    Slot& SlotAt(uint32_t index) const {
        return blocks_[index >> kBlockShift]->slots[index & (kBlockSlots - 1)];
    }

    std::vector<std::unique_ptr<Block>> blocks_;
    uint32_t count_ = 0;  // slots ever used; every one below is in a block
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
};

}  // namespace host::model
