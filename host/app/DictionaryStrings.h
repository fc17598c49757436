// Stable copies of the string entries the AI Dictionary Suite hands out. The plug-in may keep the
// text while it holds its dictionary reference and leaves the entry alone, but the model may move
// its strings when other entries are added; the copies here stay put until the entry changes or
// the last reference to the dictionary goes.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

class DictionaryStrings {
  public:
    // The held copy of the entry, updated only when its value differs.
    const char* Hold(uint64_t dictionary, uint32_t key, const std::string& value) {
        auto found = held_.find(dictionary);
        if (found == held_.end()) found = Insert(dictionary);
        Copies& copies = found->second;
        auto copy = copies.begin();
        while (copy != copies.end() && copy->first != key) ++copy;
        if (copy == copies.end()) {
            if (spareCopies_.empty()) spareCopies_.emplace_back();
            copies.splice(copies.end(), spareCopies_, spareCopies_.begin());
            copy = std::prev(copies.end());
            copy->first = key;
            copy->second = value;
        } else if (copy->second != value) {
            copy->second = value;
        }
        return copy->second.c_str();
    }
    void Forget(uint64_t dictionary) {
        auto found = held_.find(dictionary);
        if (found == held_.end()) return;
        auto node = held_.extract(found);
        spareCopies_.splice(spareCopies_.end(), node.mapped());
        spareNodes_.push_back(std::move(node));
    }
    size_t dictionaryCount() const { return held_.size(); }

  private:
    // A list per dictionary: a copy's address survives insertions of other entries. A scan
    // reads and releases one dictionary after another, so the lists' nodes and the map's nodes
    // of forgotten dictionaries are kept for the next ones instead of being freed.
    using Copies = std::list<std::pair<uint32_t, std::string>>;
    using Map = std::unordered_map<uint64_t, Copies>;

    Map::iterator Insert(uint64_t dictionary) {
        if (spareNodes_.empty()) return held_.emplace(dictionary, Copies{}).first;
        Map::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = dictionary;
        return held_.insert(std::move(node)).position;
    }

    Map held_;
    Copies spareCopies_;
    std::vector<Map::node_type> spareNodes_;
};

}  // namespace host
