/*
 * Serves suites from one map with a single entry for each name: adding a name again replaces its
 * version and table, and a lookup must match the version exactly.
 */
#include "SuiteRegistry.h"

#include <string_view>

namespace host {

void SuiteRegistry::Add(std::string name, int32_t version, const void* table) {
    suites_[std::move(name)] = Entry{version, table};
}

void SuiteRegistry::Remove(const std::string& name) { suites_.erase(name); }

AIErr SuiteRegistry::Find(const char* name, int32_t version, const void** table,
                          const void** identity) const {
    auto it = suites_.find(std::string_view(name));
    if (it == suites_.end()) return kSuiteNotFoundErr;
    if (it->second.version != version) return kSuiteVersionErr;
    *table = it->second.table;
    // Map entries keep their address until erased, so it can serve as an identity.
    if (identity) *identity = &it->second;
    return kNoErr;
}

}  // namespace host
