// The three suite tables: a suite's name and version and the process-wide pointer that
// receives it, per row. They are made from the one list of acquired suites (hostcall/SuiteList.h).
#pragma once

#include <array>
#include <cstdint>

#include "hostcall/SuiteSlots.h"

namespace zorlat {

struct SuiteEntry {
    const char* name;
    int32_t version;
    const void** suite;
};

// Which table a suite belongs to: the plug-in frame's, the plug-in's own, or the late one.
enum class SuiteTable { kBase, kOwn, kLate };

inline constexpr SuiteTable kSuiteTableOfSlot[] = {
#define ZORLAT_SUITE_TABLE(table, slot, name, version) SuiteTable::k##table,
    ZORLAT_ACQUIRED_SUITES(ZORLAT_SUITE_TABLE)
#undef ZORLAT_SUITE_TABLE
};

constexpr int CountSuitesIn(SuiteTable table) {
    int count = 0;
    for (SuiteTable row : kSuiteTableOfSlot) count += row == table ? 1 : 0;
    return count;
}

inline constexpr int kBaseSuiteCount = CountSuitesIn(SuiteTable::kBase);
inline constexpr int kOwnSuiteCount = CountSuitesIn(SuiteTable::kOwn);
inline constexpr int kLateSuiteCount = CountSuitesIn(SuiteTable::kLate);

extern const std::array<SuiteEntry, kBaseSuiteCount> kBaseSuites;
// Closed by a row with a null name.
extern const std::array<SuiteEntry, kOwnSuiteCount + 1> kOwnSuites;
extern const std::array<SuiteEntry, kLateSuiteCount + 1> kLateSuites;

}  // namespace zorlat
