// Rows of the suite tables: a suite's name and version and the process-wide pointer that
// receives it.
#pragma once

#include <cstdint>

#include "hostcall/SuiteSlots.h"

namespace zorlat {

struct SuiteEntry {
    const char* name;
    int32_t version;
    const void** suite;
};

inline constexpr int kBaseSuiteCount = 7;
inline constexpr int kOwnSuiteCount = 113;
inline constexpr int kLateSuiteCount = 1;

extern const SuiteEntry kBaseSuites[kBaseSuiteCount];
extern const SuiteEntry kOwnSuites[kOwnSuiteCount + 1];
extern const SuiteEntry kLateSuites[kLateSuiteCount + 1];

}  // namespace zorlat
