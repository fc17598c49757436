// What becomes of a failure code that no handler answers for: which codes are quiet, the count
// of reported ones, and the clock that the repeat suppression reads.
#pragma once

#include <cstdint>

#include "AITypes.h"

namespace zorlat {

// Quiet codes never reach the user report.
bool IsQuietCode(AIErr code);
// Process-wide: serves also when no plug-in object exists. Shows nothing to the user; the code
// reaches the host only as the entry point's result.
void AlertFailure(AIErr code);
// How many codes AlertFailure has taken since the library was loaded.
int64_t AlertedFailureCount();
// Seconds since the epoch, read from the host's clock (falls back to the system's).
int64_t CurrentTimeSeconds();

}  // namespace zorlat
