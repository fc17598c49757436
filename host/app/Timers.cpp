#include "Timers.h"

namespace host {

TimerRecord& TimerList::Add(PluginRecord& plugin, std::string name, int32_t period) {
    timers_.push_back(std::make_unique<TimerRecord>());
    TimerRecord& timer = *timers_.back();
    timer.plugin = &plugin;
    timer.name = std::move(name);
    timer.period = period;
    timer.due = now_ + period;
    return timer;
}

TimerRecord* TimerList::Find(AITimerHandle handle) const {
    for (const auto& timer : timers_)
        if (timer->Handle() == handle) return timer.get();
    return nullptr;
}

void TimerList::SetActive(TimerRecord& timer, bool active) {
    // Switching on again starts a fresh period, as a timer that was off has no debt to pay.
    if (active && !timer.active) timer.due = now_ + timer.period;
    timer.active = active;
}

std::vector<TimerRecord*> TimerList::TakeDue() {
    std::vector<TimerRecord*> due;
    for (const auto& timer : timers_) {
        if (!timer->active || timer->due > now_) continue;
        // Periods missed while the host was busy are not made up: one message, then the next
        // period starts.
        timer->due = now_ + timer->period;
        due.push_back(timer.get());
    }
    return due;
}

}  // namespace host
