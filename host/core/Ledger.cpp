#include "Ledger.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace host {

const char* LedgerKindName(LedgerKind kind) {
    switch (kind) {
        case LedgerKind::Suite: return "suite";
        case LedgerKind::UnicodeString: return "unicode string";
        case LedgerKind::Block: return "block";
        case LedgerKind::FilePath: return "file path";
        case LedgerKind::AccessRef: return "access reference";
        case LedgerKind::AppContext: return "application context";
        case LedgerKind::DictionaryRef: return "dictionary reference";
        case LedgerKind::MatchingArtBlock: return "matching-art block";
        case LedgerKind::HitRef: return "hit reference";
        case LedgerKind::CursorResources: return "cursor resources";
        case LedgerKind::SuiteWrapper: return "per-message suite";
        case LedgerKind::TextRange: return "text range";
        case LedgerKind::CharFeatures: return "character features";
        case LedgerKind::AteFont: return "text-engine font";
        case LedgerKind::MemoryHandle: return "memory handle";
        case LedgerKind::Other: return "other";
    }
    return "unknown";
}

size_t Ledger::KeyHash::operator()(const Key& key) const noexcept {
    return std::hash<const void*>()(key.object) ^ (static_cast<size_t>(key.kind) * 0x9e3779b97f4a7c15ull);
}

void Ledger::Open(LedgerKind kind, const void* object, std::string label) {
    Entry& entry = entries_[Key{kind, object}];
    if (entry.count == 0) entry.label = std::move(label);
    ++entry.count;
    ++totals_[kind];
}

bool Ledger::Close(LedgerKind kind, const void* object) {
    auto it = entries_.find(Key{kind, object});
    if (it == entries_.end()) return false;
    if (--it->second.count == 0) entries_.erase(it);
    if (--totals_[kind] == 0) totals_.erase(kind);
    return true;
}

bool Ledger::IsOpen(LedgerKind kind, const void* object) const {
    return entries_.find(Key{kind, object}) != entries_.end();
}

int64_t Ledger::Count(LedgerKind kind, const void* object) const {
    auto it = entries_.find(Key{kind, object});
    return it == entries_.end() ? 0 : it->second.count;
}

int64_t Ledger::Outstanding(LedgerKind kind) const {
    auto it = totals_.find(kind);
    return it == totals_.end() ? 0 : it->second;
}

int64_t Ledger::Outstanding() const {
    int64_t sum = 0;
    for (const auto& [kind, count] : totals_) sum += count;
    return sum;
}

std::map<LedgerKind, int64_t> Ledger::Totals() const { return totals_; }

std::string Ledger::Describe() const {
    std::vector<std::string> lines;
    for (const auto& [key, entry] : entries_) {
        std::ostringstream line;
        line << LedgerKindName(key.kind) << " " << (entry.label.empty() ? "(unnamed)" : entry.label)
             << " x" << entry.count;
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

}  // namespace host
