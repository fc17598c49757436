#include "Ledger.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace host {

const char* LedgerKindName(LedgerKind kind) {
    switch (kind) {
        case LedgerKind::kSuite:
            return "suite";
        case LedgerKind::kUnicodeString:
            return "unicode string";
        case LedgerKind::kBlock:
            return "block";
        case LedgerKind::kFilePath:
            return "file path";
        case LedgerKind::kAccessRef:
            return "access reference";
        case LedgerKind::kAppContext:
            return "application context";
        case LedgerKind::kDictionaryRef:
            return "dictionary reference";
        case LedgerKind::kMatchingArtBlock:
            return "matching-art block";
        case LedgerKind::kHitRef:
            return "hit reference";
        case LedgerKind::kCursorResources:
            return "cursor resources";
        case LedgerKind::kSuiteWrapper:
            return "per-message suite";
        case LedgerKind::kTextRange:
            return "text range";
        case LedgerKind::kCharFeatures:
            return "character features";
        case LedgerKind::kAteFont:
            return "text-engine font";
        case LedgerKind::kMemoryHandle:
            return "memory handle";
        case LedgerKind::kOther:
            return "other";
    }
    return "unknown";
}

size_t Ledger::HashOf(LedgerKind kind, const void* object) {
    // Objects are mostly heap addresses or model identities, many of them at a fixed stride (the
    // suites' tables): the whole 64-bit finalizer, since one round left runs of neighbours in
    // runs of slots, and a hot object's probe went as long as the run it met.
    uint64_t h = reinterpret_cast<uintptr_t>(object) ^ (static_cast<uint64_t>(kind) << 59);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

size_t Ledger::Probe(LedgerKind kind, const void* object) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(kind, object) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.count == 0 || (slot.object == object && slot.kind == kind)) return i;
    }
}

const Ledger::Slot* Ledger::Find(LedgerKind kind, const void* object) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[Probe(kind, object)];
    return slot.count == 0 ? nullptr : &slot;
}

void Ledger::Grow() {
    std::vector<Slot> old = std::move(slots_);
    std::vector<std::string> oldLabels = std::move(labels_);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    labels_.assign(size, std::string{});
    for (size_t i = 0; i < old.size(); ++i) {
        if (old[i].count == 0) continue;
        const size_t at = Probe(old[i].kind, old[i].object);
        slots_[at] = old[i];
        labels_[at] = std::move(oldLabels[i]);
    }
}

void Ledger::Remove(size_t index) {
    // Backward shift: every entry after the hole that may sit there moves up, so probes never
    // stop early at the hole.
    const size_t mask = slots_.size() - 1;
    size_t hole = index;
    for (size_t i = (hole + 1) & mask; slots_[i].count != 0; i = (i + 1) & mask) {
        const size_t home = HashOf(slots_[i].kind, slots_[i].object) & mask;
        // The entry may fill the hole when its home lies cyclically outside (hole, i].
        const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (movable) {
            slots_[hole] = slots_[i];
            labels_[hole].swap(labels_[i]);
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    // A long label's storage is given back too: handles land in ever new slots, so storage kept
    // for the next label of the same slot would pile up across the table.
    labels_[hole].clear();
    labels_[hole].shrink_to_fit();
    --used_;
}

void Ledger::Open(LedgerKind kind, const void* object, std::string_view label) {
    if ((used_ + 1) * 4 > slots_.size()) Grow();
    const size_t at = Probe(kind, object);
    Slot& slot = slots_[at];
    if (slot.count == 0) {
        slot.object = object;
        slot.kind = kind;
        labels_[at].assign(label);
        ++used_;
    }
    ++slot.count;
    ++totals_[static_cast<size_t>(kind)];
}

bool Ledger::Close(LedgerKind kind, const void* object) {
    if (slots_.empty()) return false;
    const size_t index = Probe(kind, object);
    Slot& slot = slots_[index];
    if (slot.count == 0) return false;
    if (--slot.count == 0) Remove(index);
    --totals_[static_cast<size_t>(kind)];
    return true;
}

bool Ledger::IsOpen(LedgerKind kind, const void* object) const {
    return Find(kind, object) != nullptr;
}

int64_t Ledger::Count(LedgerKind kind, const void* object) const {
    const Slot* slot = Find(kind, object);
    return slot ? slot->count : 0;
}

int64_t Ledger::Outstanding(LedgerKind kind) const { return totals_[static_cast<size_t>(kind)]; }

int64_t Ledger::Outstanding() const {
    int64_t sum = 0;
    for (int64_t count : totals_) sum += count;
    return sum;
}

std::map<LedgerKind, int64_t> Ledger::Totals() const {
    std::map<LedgerKind, int64_t> totals;
    for (size_t kind = 0; kind < kLedgerKindCount; ++kind)
        if (totals_[kind] != 0) totals[static_cast<LedgerKind>(kind)] = totals_[kind];
    return totals;
}

std::string Ledger::Describe() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.count == 0) continue;
        const std::string& label = labels_[i];
        std::ostringstream line;
        line << LedgerKindName(slot.kind) << " " << (label.empty() ? "(unnamed)" : label) << " x"
             << slot.count;
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace host
