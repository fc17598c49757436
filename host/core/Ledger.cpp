/*
 * Keeps count of what is handed out and not yet given back. Values shaped like handles are tried
 * in handles_ first, and whatever it does not take goes to the open-addressing table in slots_,
 * with labels_ in step at the same index. Record and Close also adjust totals_, so the sums per
 * kind cover both stores without a walk. A table entry lives while its count is above zero; the
 * last Close removes it and closes the gap.
 */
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

namespace {
uint64_t ValueOf(const void* object) { return reinterpret_cast<uintptr_t>(object); }
}  // namespace

void Ledger::Grow() {
    std::vector<Slot> old = std::move(slots_);
    std::vector<LedgerLabel> oldLabels = std::move(labels_);
    // The size stays a power of two, which the mask needs. With 64 slots the 17th entry makes
    // Entry grow the table to 128.
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    labels_.assign(size, LedgerLabel{});
    mask_ = size - 1;
    for (size_t i = 0; i < old.size(); ++i) {
        if (old[i].count == 0) continue;
        // The mask is already the new one here, so the stored hash leads to the entry's new home.
        // used_ stays as it is because only live entries are carried over.
        const size_t at = Probe(old[i].kind, old[i].object, old[i].hash);
        slots_[at] = old[i];
        labels_[at] = oldLabels[i];
    }
}

void Ledger::Remove(size_t index) {
    // Backward shift: every entry after the hole that may sit there moves up, so probes never
    // stop early at the hole.
    size_t hole = index;
    for (size_t i = (hole + 1) & mask_; slots_[i].count != 0; i = (i + 1) & mask_) {
        const size_t home = slots_[i].hash & mask_;
        // The entry may fill the hole when its home lies cyclically outside (hole, i].
        const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        // With the hole at 5 and an entry at 6, a home of 5 lets it move and a home of 6 does not.
        // Across the end of a 64-slot table, with the hole at 63 and the entry at 0, a home of 63
        // moves and a home of 0 stays.
        if (movable) {
            slots_[hole] = slots_[i];
            labels_[hole] = labels_[i];
            hole = i;
        }
    }
    // The hole is now the last place vacated, or the removed entry's own slot if nothing moved.
    slots_[hole] = Slot{};
    labels_[hole] = {};
    --used_;
}

template <typename LabelOfNew>
void Ledger::Record(LedgerKind kind, const void* object, LabelOfNew labelOfNew) {
    if (ObjectHandles::IsHandleValue(ValueOf(object)) && handles_.Acquire(kind, ValueOf(object))) {
        ++totals_[static_cast<size_t>(kind)];
        return;
    }
    // Entry may grow the table, so the slot is fetched before its index is worked out for the
    // label. A new entry still has count 0 here and becomes live at the increment below.
    Slot& slot = Entry(kind, object);
    if (slot.count == 0) {
        // Making the label may grow names_, which moves nothing in slots_.
        labels_[static_cast<size_t>(&slot - slots_.data())] = labelOfNew();
        ++used_;
    }
    ++slot.count;
    ++totals_[static_cast<size_t>(kind)];
}

void Ledger::Open(LedgerKind kind, const void* object, LedgerLabel label) {
    Record(kind, object, [label] { return label; });
}

void Ledger::OpenNamed(LedgerKind kind, const void* object, std::string_view name) {
    Record(kind, object, [this, name] { return Name(name); });
}

bool Ledger::Close(LedgerKind kind, const void* object) {
    if (ObjectHandles::IsHandleValue(ValueOf(object)) &&
        handles_.Release(kind, ValueOf(object)) != ObjectHandles::Released::kNotLive) {
        --totals_[static_cast<size_t>(kind)];
        return true;
    }
    // Before the first entry the table has no slots at all, and Probe would read outside it.
    if (used_ == 0) return false;
    const size_t index = Probe(kind, object, HashOf(kind, object));
    Slot& slot = slots_[index];
    if (slot.count == 0) return false;
    // Remove may shift another entry into this slot, so slot must not be read afterwards; the
    // total below goes by the kind passed in.
    if (--slot.count == 0) Remove(index);
    --totals_[static_cast<size_t>(kind)];
    return true;
}

int64_t Ledger::Count(LedgerKind kind, const void* object) const {
    if (ObjectHandles::IsHandleValue(ValueOf(object))) {
        if (const int64_t count = handles_.Count(kind, ValueOf(object))) return count;
    }
    if (used_ == 0) return 0;
    // An unknown object leads Probe to a free slot, whose count of 0 is the right answer.
    return slots_[Probe(kind, object, HashOf(kind, object))].count;
}

LedgerLabel Ledger::Name(std::string_view text) {
    auto it = names_.find(text);
    // The lookup works on the view itself, so a string is built only for a text not seen before.
    if (it == names_.end()) it = names_.emplace(text).first;
    return LedgerLabel(LedgerLabel::Kept{}, it->c_str());
}

int64_t Ledger::Outstanding() const {
    int64_t sum = 0;
    for (int64_t count : totals_) sum += count;
    return sum;
}

std::map<LedgerKind, int64_t> Ledger::Totals() const {
    std::map<LedgerKind, int64_t> totals;
    // Kinds with nothing outstanding are left out, so two maps compare equal exactly when the
    // totals of every kind agree.
    for (size_t kind = 0; kind < kLedgerKindCount; ++kind)
        if (totals_[kind] != 0) totals[static_cast<LedgerKind>(kind)] = totals_[kind];
    return totals;
}

std::string Ledger::Describe() const {
    std::vector<std::string> lines;
    const auto describe = [&lines](LedgerKind kind, LedgerLabel label, int64_t count) {
        std::ostringstream line;
        line << LedgerKindName(kind) << " " << (label.text() ? label.text() : "(unnamed)") << " x"
             << count;
        lines.push_back(line.str());
    };
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].count != 0) describe(slots_[i].kind, labels_[i], slots_[i].count);
    handles_.ForEachLive(describe);
    // Table order follows hashes of addresses, so sorting by text keeps it out of the report.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace host
