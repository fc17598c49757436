// The check of an identifier typed in the panel: decimal digits only, value 1 to 999999.
#pragma once

#include <cstdint>
#include <string_view>

namespace zorlat::panel {

enum class FrameIdVerdict {
    kAccepted,
    kEmpty,       // nothing typed
    kNotDigits,   // anything but the ASCII digits 0 to 9: sign, blank, point, full-width digit
    kOutOfRange,  // digits whose value is below 1 or above 999999
};

inline constexpr int32_t kLowestFrameId = 1;
inline constexpr int32_t kHighestFrameId = 999999;

// The first check that fails decides. Throws std::regex_error when the pattern cannot be
// matched (never for well-formed text of any length).
FrameIdVerdict CheckFrameId(std::string_view id);

// The value of a text of decimal digits as a 32-bit integer, the largest one when it is larger.
int32_t ReadSaturatedDecimal(std::string_view digits);

}  // namespace zorlat::panel
