// Dictionaries of typed entries under interned keys: one per art (made on first use) and the
// document's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "Handles.h"
#include "InlineVector.h"

namespace host::model {

// A key is the process-wide index of its text, 1-based; 0 is no key. Keys are never forgotten,
// so a key made in one document is valid in every other.
using DictionaryKey = uint32_t;

// The same text always gives the same key; empty text gives 0.
DictionaryKey InternKey(std::string_view text);
// The text of a key; empty for 0 or a value never handed out.
std::string_view KeyText(DictionaryKey key);

// String entries are narrow bytes exactly as stored (the plug-in's platform code page).
using DictionaryEntry = std::variant<int32_t, double, bool, std::string>;

// A frame's two entries (its ID and type) are held in the dictionary itself, beside the
// document's other dictionaries; more go to the heap.
using DictionaryEntries = InlineVector<std::pair<DictionaryKey, DictionaryEntry>, 2>;

enum class EntryType { kInteger, kReal, kBoolean, kString };
EntryType TypeOf(const DictionaryEntry& entry);

class Art;

class Dictionary {
  public:
    DictionaryId id() const { return id_; }
    // The art this dictionary belongs to; null for a document dictionary.
    const Art* owner() const { return owner_; }

    const DictionaryEntry* Find(DictionaryKey key) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Entries in the order they were first set.
    const DictionaryEntries& entries() const { return entries_; }

  private:
    friend class Document;
    DictionaryEntry* FindMutable(DictionaryKey key);
    void Set(DictionaryKey key, DictionaryEntry entry);
    bool Erase(DictionaryKey key);

    DictionaryId id_;
    const Art* owner_ = nullptr;
    DictionaryEntries entries_;
};

}  // namespace host::model
