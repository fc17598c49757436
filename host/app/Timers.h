// The plug-ins' timers. Time is counted in host timer units (AITimerSuite.h) from the host's
// start and advances only when the host is told to (tests and scripts), so that no test waits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AITypes.h"

namespace host {

struct PluginRecord;

struct TimerRecord {
    PluginRecord* plugin = nullptr;
    std::string name;
    int32_t period = 1;
    bool active = true;
    int64_t due = 0;    // host time of the next message while active
    int64_t fired = 0;  // messages sent so far

    AITimerHandle Handle() { return reinterpret_cast<AITimerHandle>(this); }
};

class TimerList {
  public:
    TimerRecord& Add(PluginRecord& plugin, std::string name, int32_t period);
    // Null for a handle the host never gave.
    TimerRecord* Find(AITimerHandle handle) const;
    void SetActive(TimerRecord& timer, bool active);

    int64_t now() const { return now_; }
    void Advance(int64_t units) { now_ += units; }
    // The timers due now, in order of addition; each is then due a period later.
    std::vector<TimerRecord*> TakeDue();

    const std::vector<std::unique_ptr<TimerRecord>>& timers() const { return timers_; }

  private:
    std::vector<std::unique_ptr<TimerRecord>> timers_;
    int64_t now_ = 0;
};

}  // namespace host
