// Leaks the design accepts: a release call that fails leaves its object outstanding, and a
// failing suite release stops the release walk of the suite tables, so every suite after it
// stays acquired too. Anything else outstanding after shut-down is a leak.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Ledger.h"

namespace zorlat_reliability {

struct LeakVerdict {
    std::vector<std::string> unexpected;  // leaks nothing explains
    std::vector<std::string> benign;      // leaks a failed release explains, named
};

// `failedCalls` are the injected calls as "suite/function"; `shutDownInside` says whether the
// plug-in's shut-down ran while they failed. Every release failure explains its own object, a
// failed suite release at shut-down included (the walk goes on past it); a failed context pop
// explains the contexts around it too.
LeakVerdict JudgeLeaks(const std::map<host::LedgerKind, int64_t>& outstanding,
                       const std::vector<std::string>& failedCalls, bool shutDownInside);

}  // namespace zorlat_reliability
