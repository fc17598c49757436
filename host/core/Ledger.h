// Every outstanding acquisition the host has handed out: suites, strings, blocks, paths,
// references. A plug-in that released everything leaves the ledger as it found it, so
// "nothing leaked" is one comparison. The ledger is also the registry of live short-lived
// objects, so a disposed or foreign handle is recognised in constant time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LedgerKind {
    kSuite,
    kUnicodeString,
    kBlock,
    kFilePath,
    kAccessRef,
    kAppContext,
    kDictionaryRef,
    kMatchingArtBlock,
    kHitRef,
    kCursorResources,
    kSuiteWrapper,
    kTextRange,     // ATE text ranges
    kCharFeatures,  // ATE character feature sets
    kAteFont,       // the text engine's font references, counted per font
    kMemoryHandle,  // AI MdMemory handles a plug-in made itself
    kOther,
};
inline constexpr size_t kLedgerKindCount = static_cast<size_t>(LedgerKind::kOther) + 1;

const char* LedgerKindName(LedgerKind kind);

class Ledger {
  public:
    // Records one more outstanding acquisition of the object; the label names it in reports
    // and is kept from the first acquisition.
    void Open(LedgerKind kind, const void* object, std::string_view label = {});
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
    // Every suite call that hands out or takes back an object passes through here, so the table
    // is open addressing with linear probing: no allocation per acquisition, and removal shifts
    // the following entries back instead of leaving markers.
    // Probes read only these 24 bytes; the labels, which only reports read, live beside them
    // in labels_ at the same index.
    struct Slot {
        const void* object = nullptr;
        int64_t count = 0;  // 0: the slot is free
        LedgerKind kind = LedgerKind::kOther;
    };
    static size_t HashOf(LedgerKind kind, const void* object);
    // The slot holding (kind, object), or the free slot where it would go.
    size_t Probe(LedgerKind kind, const void* object) const;
    const Slot* Find(LedgerKind kind, const void* object) const;
    void Grow();
    void Remove(size_t index);

    // A power of two, at most a quarter full: the suites a plug-in holds (over a hundred) and
    // the objects handed out and taken back in every call share it, and at half full linear
    // probing left runs of tens of slots, which a busy object landing in one walked each time.
    std::vector<Slot> slots_;
    std::vector<std::string> labels_;  // the label of the slot at the same index
    size_t used_ = 0;
    std::array<int64_t, kLedgerKindCount> totals_{};
};

}  // namespace host
