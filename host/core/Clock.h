// The host's clock. Tests set it; otherwise it follows the system clock.
#pragma once

#include <cstdint>
#include <optional>

namespace host {

class Clock {
  public:
    // Seconds since the epoch, UTC.
    int64_t Now() const;
    void Set(int64_t secondsSinceEpoch) { fixed_ = secondsSinceEpoch; }
    void Advance(int64_t seconds);
    void FollowSystem() { fixed_.reset(); }

  private:
    std::optional<int64_t> fixed_;
};

}  // namespace host
