// Every outstanding acquisition the host has handed out: suites, strings, blocks, paths,
// references. A plug-in that released everything leaves the ledger as it found it, so
// "nothing leaked" is one comparison. The ledger is also the registry of live short-lived
// objects, so a disposed or foreign handle is recognised in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace host {

enum class LedgerKind {
    Suite,
    UnicodeString,
    Block,
    FilePath,
    AccessRef,
    AppContext,
    DictionaryRef,
    MatchingArtBlock,
    HitRef,
    CursorResources,
    SuiteWrapper,
    TextRange,     // ATE text ranges
    CharFeatures,  // ATE character feature sets
    AteFont,       // the text engine's font references, counted per font
    MemoryHandle,  // AI MdMemory handles a plug-in made itself
    Other,
};

const char* LedgerKindName(LedgerKind kind);

class Ledger {
public:
    // Records one more outstanding acquisition of the object; the label names it in reports.
    void Open(LedgerKind kind, const void* object, std::string label = {});
    // Gives back one acquisition; false when the object had none outstanding.
    bool Close(LedgerKind kind, const void* object);
    bool IsOpen(LedgerKind kind, const void* object) const;
    // Outstanding acquisitions of one object.
    int64_t Count(LedgerKind kind, const void* object) const;
    int64_t Outstanding(LedgerKind kind) const;
    int64_t Outstanding() const;
    // Outstanding acquisitions per kind, for comparing two moments of a session.
    std::map<LedgerKind, int64_t> Totals() const;
    // One line per outstanding object: kind, label and count.
    std::string Describe() const;

private:
    struct Key {
        LedgerKind kind;
        const void* object;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        int64_t count = 0;
        std::string label;
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::map<LedgerKind, int64_t> totals_;
};

}  // namespace host
