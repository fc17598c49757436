// What the ledger counts: the kinds of host objects, and the labels that name them in reports.
#pragma once

#include <cstddef>

namespace host {

enum class LedgerKind : unsigned char {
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

// The name of an outstanding object in reports: a text that lives as long as the program, so
// that recording an acquisition copies nothing. A string literal converts to one; any other text
// becomes one through Ledger::Name, which keeps a copy.
class LedgerLabel {
  public:
    constexpr LedgerLabel() = default;
    template <size_t N>
    consteval LedgerLabel(const char (&literal)[N]) : text_(literal) {}
    // Null for an unnamed object.
    constexpr const char* text() const { return text_; }

  private:
    friend class Ledger;
    struct Kept {};
    constexpr LedgerLabel(Kept /*unused*/, const char* text) : text_(text) {}
    const char* text_ = nullptr;
};

}  // namespace host
