// Owner of one kind of document object, addressed by (index, generation) in constant time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Handles.h"

namespace host::model {

// A slot is free, live, or buried: a buried object is kept (for undo) but does not resolve.
template <class T>
class SlotTable {
  public:
    struct Place {
        uint32_t index;
        uint32_t generation;
    };

    // Takes ownership; nothing when every index is in use or retired.
    std::optional<Place> Add(std::unique_ptr<T> object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() > handle_layout::kMaxIndex) return std::nullopt;
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        slot.live = true;
        ++liveCount_;
        return Place{index, slot.generation};
    }

    // The live object at that place, or null.
    T* Find(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        return slot.live && slot.generation == generation ? slot.object.get() : nullptr;
    }

    void Bury(uint32_t index) {
        if (slots_[index].live) --liveCount_;
        slots_[index].live = false;
    }

    void Revive(uint32_t index) {
        if (!slots_[index].live) ++liveCount_;
        slots_[index].live = true;
    }

    // Destroys the object; the slot's next occupant gets a new generation.
    void Release(uint32_t index) {
        Slot& slot = slots_[index];
        if (slot.live) --liveCount_;
        slot.live = false;
        slot.object.reset();
        if (slot.generation == handle_layout::kMaxGeneration) return;  // retired for good
        ++slot.generation;
        free_.push_back(index);
    }

    size_t liveCount() const { return liveCount_; }

    // Calls f(T&) on every live object, in slot order.
    template <class F>
    void ForEachLive(F&& f) const {
        for (const Slot& slot : slots_)
            if (slot.live) f(*slot.object);
    }

  private:
    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
};

}  // namespace host::model
