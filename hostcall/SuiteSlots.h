// One slot per suite the plug-in acquires, in the order of its three suite tables.
#pragma once

#include "hostcall/SuiteList.h"

namespace zorlat {

enum SuiteSlot : int {
#define ZORLAT_SUITE_SLOT(table, slot, name, version) slot,
    ZORLAT_ACQUIRED_SUITES(ZORLAT_SUITE_SLOT)
#undef ZORLAT_SUITE_SLOT
        kSuiteSlotCount
};

}  // namespace zorlat
