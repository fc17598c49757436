// The suites the host serves by name and version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "AITypes.h"

namespace host {

class SuiteRegistry {
  public:
    void Add(std::string name, int32_t version, const void* table);
    // Takes a suite away, as a host without it would be.
    void Remove(const std::string& name);
    // The table for name and version; kSuiteNotFoundErr or kSuiteVersionErr when there is none.
    // identity, when given, receives an address that stands for the suite in the ledger (tables
    // may be shared between suites).
    AIErr Find(const char* name, int32_t version, const void** table,
               const void** identity = nullptr) const;
    size_t Size() const { return suites_.size(); }

  private:
    struct Entry {
        int32_t version;
        const void* table;
    };
    // Every suite acquisition and release looks its name up, the plug-in's per-message suites
    // included: hashed, so that a lookup is one hash and one comparison of the name, not one
    // per level of a tree of a hundred and more names. Entries never move, so their addresses
    // serve as identities.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> suites_;
};

}  // namespace host
