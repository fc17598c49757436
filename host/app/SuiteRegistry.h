// The suites the host serves by name and version.
#pragma once

#include <cstdint>
#include <functional>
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
    // Hashed, and looked up by the caller's text without a copy: every handler acquires and
    // releases its suites by name, so this lookup is on every message's path. Entries never
    // move, so their addresses serve as the suites' identities.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> suites_;
};

}  // namespace host
