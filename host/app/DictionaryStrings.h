// Stable copies of the string entries the AI Dictionary Suite hands out. The plug-in may keep the
// text while it holds its dictionary reference and leaves the entry alone, but the model may move
// its strings when other entries are added; the copies here stay put until the entry changes or
// the last reference to the dictionary goes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace host {

class DictionaryStrings {
  public:
    // The held copy of the entry, updated only when its value differs.
    const char* Hold(uint64_t dictionary, uint32_t key, const std::string& value) {
        std::string& held = held_[dictionary][key];
        if (held != value) held = value;
        return held.c_str();
    }
    void Forget(uint64_t dictionary) { held_.erase(dictionary); }
    size_t dictionaryCount() const { return held_.size(); }

  private:
    // Node-based maps: a string's address survives insertions of other entries.
    std::unordered_map<uint64_t, std::unordered_map<uint32_t, std::string>> held_;
};

}  // namespace host
