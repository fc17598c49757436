// The suites the host serves by name and version.
#pragma once

#include <cstdint>
#include <map>
#include <string>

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
    std::map<std::string, Entry, std::less<>> suites_;
};

}  // namespace host
