// The acquired suites of the base and own tables. Creating a SuiteSet acquires them; destroying
// it releases them. A process-wide count lets nested sets share one acquisition.
#pragma once

#include <cstdint>

#include "AITypes.h"
#include "plugin/SuiteTables.h"

namespace zorlat {
// Number of live acquisitions of the base and own tables.
extern uint16_t gSuiteReferenceCount;

// The late table: acquiring tries every row whatever failed before; releasing releases every
// held row. Both answer the first failure code, 0 if none.
AIErr AcquireLateSuites();
AIErr ReleaseLateSuites();
}  // namespace zorlat

class SuiteSet {
  public:
    SuiteSet();
    // Releases what Release has not.
    ~SuiteSet();
    SuiteSet(const SuiteSet&) = delete;
    SuiteSet& operator=(const SuiteSet&) = delete;

    // 0, or the host's code of the first suite that could not be acquired.
    AIErr Result() const { return result_; }
    // Releases every held row of the base and own tables, whatever each answers; gives the
    // first failure's code, 0 if none. A second call does nothing.
    AIErr Release();

  private:
    AIErr result_ = kNoErr;
    bool released_ = false;
};
