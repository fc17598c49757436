// Every outstanding acquisition the host has handed out: suites, strings, blocks, paths,
// references. A plug-in that released everything leaves the ledger as it found it, so
// "nothing leaked" is one comparison. The ledger is also the registry of live short-lived
// objects, so a disposed or foreign handle is recognised in constant time.
//
// Objects known by address (suites, blocks, dictionary references, fonts) are counted in a
// hash table; the short-lived objects, which have handles (ObjectHandles), are counted in their
// handle's slot, which the handle names, so that issuing, resolving and releasing one hashes
// nothing. Every query below answers for both: a value with a handle's shape is looked up by
// its slot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LedgerKind.h"
#include "ObjectHandles.h"

namespace host {

class Ledger {
  public:
    // Records one more outstanding acquisition of the object; the label names it in reports
    // and is kept from the first acquisition.
    void Open(LedgerKind kind, const void* object, LedgerLabel label = {});
    // The same, for an object named by a text the caller does not keep (a suite's name as the
    // plug-in passed it): the ledger copies the name, once per distinct name, and only when the
    // object had no acquisition outstanding.
    void OpenNamed(LedgerKind kind, const void* object, std::string_view name);
    // Gives back one acquisition; false when the object had none outstanding.
    bool Close(LedgerKind kind, const void* object);
    bool IsOpen(LedgerKind kind, const void* object) const { return Count(kind, object) != 0; }
    // Outstanding acquisitions of one object.
    int64_t Count(LedgerKind kind, const void* object) const;
    int64_t Outstanding(LedgerKind kind) const { return totals_[static_cast<size_t>(kind)]; }
    int64_t Outstanding() const;
    // Outstanding acquisitions per kind, for comparing two moments of a session.
    std::map<LedgerKind, int64_t> Totals() const;
    // One line per outstanding object: kind, label and count.
    std::string Describe() const;
    // A label for a text made at run time; the ledger keeps one copy of each distinct text.
    LedgerLabel Name(std::string_view text);

    // --- Short-lived objects, counted in their handles ---
    // A new handle naming the object, with its first acquisition counted.
    uint64_t Issue(LedgerKind kind, void* object, LedgerLabel label) {
        const uint64_t handle = handles_.Issue(kind, object, label);
        ++totals_[static_cast<size_t>(kind)];
        return handle;
    }
    // The object a live handle of that kind names; null for any other handle.
    void* Find(LedgerKind kind, uint64_t handle) const noexcept {
        return handles_.Find(kind, handle);
    }
    // Gives back one acquisition of a live handle; true when it was the last, so that the
    // handle is stale now and the caller frees the object. False, and nothing changed, for a
    // handle that is not live.
    bool Release(LedgerKind kind, uint64_t handle) noexcept {
        const ObjectHandles::Released released = handles_.Release(kind, handle);
        if (released == ObjectHandles::Released::kNotLive) return false;
        --totals_[static_cast<size_t>(kind)];
        return released == ObjectHandles::Released::kLast;
    }
    const ObjectHandles& handles() const { return handles_; }

  private:
    // Every suite call that hands out or takes back an object by address passes through here,
    // so the table is open addressing with linear probing: no allocation per acquisition, and
    // removal shifts the following entries back instead of leaving markers.
    // Probes read only these 24 bytes; the labels, which only reports read, live beside them
    // in labels_ at the same index.
    struct Slot {
        const void* object = nullptr;
        int64_t count = 0;  // 0: the slot is free
        LedgerKind kind = LedgerKind::kOther;
        // The entry's hash, kept so that the shift after a removal and growing need not work
        // it out again; the table never has 2^32 slots, so these bits hold its home.
        uint32_t hash = 0;
    };
    static uint32_t HashOf(LedgerKind kind, const void* object) {
        // Objects are mostly heap addresses or model identities, many of them at a fixed stride
        // (the suites' tables): the whole 64-bit finalizer, since one round left runs of
        // neighbours in runs of slots, and a hot object's probe went as long as the run it met.
        uint64_t h = reinterpret_cast<uintptr_t>(object) ^ (static_cast<uint64_t>(kind) << 59);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return static_cast<uint32_t>(h);
    }
    // The slot holding (kind, object), or the free slot where it would go; the table has slots.
    size_t Probe(LedgerKind kind, const void* object, uint32_t hash) const {
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.count == 0 || (slot.object == object && slot.kind == kind)) return i;
        }
    }
    // The table's entry for (kind, object), or the slot where a new one goes.
    Slot& Entry(LedgerKind kind, const void* object) {
        if ((used_ + 1) * 4 > slots_.size()) Grow();
        const uint32_t hash = HashOf(kind, object);
        Slot& slot = slots_[Probe(kind, object, hash)];
        if (slot.count == 0) {
            slot.object = object;
            slot.kind = kind;
            slot.hash = hash;
        }
        return slot;
    }
    // One more acquisition; labelOfNew() names the object when it had none outstanding.
    template <typename LabelOfNew>
    void Record(LedgerKind kind, const void* object, LabelOfNew labelOfNew);
    void Grow();
    void Remove(size_t index);

    // A power of two, at most a quarter full: the suites a plug-in holds (over a hundred) and
    // the objects handed out and taken back in every call share it, and at half full linear
    // probing left runs of tens of slots, which a busy object landing in one walked each time.
    std::vector<Slot> slots_;
    std::vector<LedgerLabel> labels_;  // the label of the slot at the same index
    size_t mask_ = 0;                  // the table's size less one
    size_t used_ = 0;
    ObjectHandles handles_;
    std::array<int64_t, kLedgerKindCount> totals_{};
    // The copies behind labels made at run time; a set's elements never move.
    std::set<std::string, std::less<>> names_;
};

}  // namespace host
