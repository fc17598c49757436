// The check of an identifier typed in the panel: decimal digits only, value 1 to 999999.
#pragma once

#include <cstdint>
#include <optional>
#include <regex>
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

// The check with its pattern compiled on first use and kept: compiling costs far more than
// matching a short ID. A compiled pattern holds pointers into this library's code, so it is
// dropped before the library is unloaded (Forget) and compiled again after the reload.
class FrameIdCheck {
  public:
    // The first check that fails decides. Throws std::regex_error when the pattern cannot be
    // matched (never for well-formed text of any length).
    FrameIdVerdict operator()(std::string_view id);
    void Forget() { pattern_.reset(); }

  private:
    std::optional<std::regex> pattern_;
};

// The value of a text of decimal digits as a 32-bit integer, the largest one when it is larger.
int32_t ReadSaturatedDecimal(std::string_view digits);

}  // namespace zorlat::panel
