// Which suite functions give an acquisition back, and of which ledger kinds: each release
// function is marked where it is defined, so that what fails to release can be told from its
// name alone (a failed release leaves its object outstanding, which is no leak of the plug-in).
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "Ledger.h"

namespace host {

// Defined beside a release function, at namespace scope, so that it is known before any call.
class ReleaseMark {
  public:
    ReleaseMark(const char* suite, const char* function, std::initializer_list<LedgerKind> kinds);
};

// The ledger kinds the suite function "suite/function" gives back; empty for one that
// releases nothing.
std::vector<LedgerKind> KindsReleasedBy(std::string_view call);

}  // namespace host
