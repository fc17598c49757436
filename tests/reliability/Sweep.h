// The fault-injection sweep: every user story run with host call k failing, once or from then
// on, for k = 1, 2, ... until a run injects nothing, and with sampled pairs of calls failing.
// One run is one (story, faults); it checks what the plug-in answered to every message, what
// the ledger holds after shut-down and whether the document is exactly one the story makes
// without faults, and it can be replayed by those values.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"
#include "DocumentCheck.h"

namespace zorlat_reliability {

// The code every injected failure carries: not a quiet code, not one of the plug-in's own.
inline constexpr AIErr kInjectedCode = AI_FOURCC('S', 'W', 'E', 'P');

// Once: call k fails. FromThenOn: call k and every later one fail. Pair: calls k and k2 fail.
enum class SweepMode { Once, FromThenOn, Pair };
const char* ModeName(SweepMode mode);
std::optional<SweepMode> ParseMode(std::string_view text);

// What one run found. k = 0 is the run without any fault.
struct RunResult {
    std::string story;
    int64_t k = 0;
    SweepMode mode = SweepMode::Once;
    int64_t k2 = 0;               // the second failing call of a pair
    int64_t injected = 0;         // faults injected while the story acted
    int64_t calls = 0;            // host calls the story made
    std::set<std::string> sites;  // "suite/function" entered while the story acted
    std::vector<std::string> failures;
    std::vector<std::string> benign;  // leaks the design accepts, named
    std::string notRun;               // why the story could not be driven, or empty
    std::string unchecked;            // a check the plug-in cannot be asked for yet, or empty
    // Of the run without faults: the frames before the story and after every message and
    // listener call it made, which are the documents a run with faults may end with.
    std::set<FrameMultiset> accepted;
};

// Runs one story in this process. A run with faults is judged against `accepted`, the states of
// the run without faults; without them it makes that run first, in this process. Throws
// nothing; every problem is a failure of the result.
RunResult RunStory(std::string_view story, int64_t k, SweepMode mode, int64_t k2 = 0,
                   const std::set<FrameMultiset>* accepted = nullptr);

// The command line that replays one run.
std::string ReplayCommand(std::string_view story, int64_t k, SweepMode mode, int64_t k2 = 0);

}  // namespace zorlat_reliability
