/*
 * Interns key texts in one table shared by the process, and keeps each dictionary's entries in a
 * plain vector searched from the front. The table is locked on each access, while the dictionary
 * methods take no lock. Dictionaries store only the numeric key, and KeyText leads back from it to
 * the text.
 */
#include "Dictionary.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace host::model {
namespace {

struct KeyTable {
    std::mutex mutex;
    std::deque<std::string> texts;  // deque: views of earlier texts stay valid
    std::unordered_map<std::string_view, DictionaryKey> keys;
};

KeyTable& Keys() {
    static KeyTable table;
    return table;
}

}  // namespace

DictionaryKey InternKey(std::string_view text) {
    if (text.empty()) return 0;
    KeyTable& table = Keys();
    std::lock_guard lock(table.mutex);
    if (auto found = table.keys.find(text); found != table.keys.end()) return found->second;
    table.texts.emplace_back(text);
    // Taken after the append, so the first text gets key 1 and sits at texts[0].
    const auto key = static_cast<DictionaryKey>(table.texts.size());
    // The map holds a view, so it must refer to the stored copy and not to the caller's bytes.
    table.keys.emplace(table.texts.back(), key);
    return key;
}

// The view outlives the lock because texts are never removed or altered.
std::string_view KeyText(DictionaryKey key) {
    KeyTable& table = Keys();
    std::lock_guard lock(table.mutex);
    return key >= 1 && key <= table.texts.size() ? std::string_view(table.texts[key - 1])
                                                 : std::string_view();
}

// Relies on EntryType listing its values in the order of the variant's alternatives: a bool has
// index 2, which is kBoolean.
EntryType TypeOf(const DictionaryEntry& entry) { return static_cast<EntryType>(entry.index()); }

const DictionaryEntry* Dictionary::Find(DictionaryKey key) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [key](const auto& entry) { return entry.first == key; });
    return found == entries_.end() ? nullptr : &found->second;
}

DictionaryEntry* Dictionary::FindMutable(DictionaryKey key) {
    return const_cast<DictionaryEntry*>(std::as_const(*this).Find(key));
}

// Replacing a value keeps its position; a new key goes to the end.
void Dictionary::Set(DictionaryKey key, DictionaryEntry entry) {
    if (DictionaryEntry* existing = FindMutable(key))
        *existing = std::move(entry);
    else
        entries_.emplace_back(key, std::move(entry));
}

bool Dictionary::Erase(DictionaryKey key) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [key](const auto& entry) { return entry.first == key; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

}  // namespace host::model
