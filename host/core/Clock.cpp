/*
 * Answers the fixed time or system seconds; advancing also fixes the time, ending any following of
 * the system.
 */
#include "Clock.h"

#include <chrono>

namespace host {

int64_t Clock::Now() const {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::Advance(int64_t seconds) { fixed_ = Now() + seconds; }

}  // namespace host
