// The host's number-to-text rule, the one the AI User Suite answers the plug-in with (so the
// one the panel shows) and the one the program's tables print.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// A number's digits in a buffer of the caller's, so that a number costs no heap work.
struct NumberText {
    char digits[512];
    size_t size = 0;
    std::string_view view() const { return {digits, size}; }
};

// Fixed notation; with a negative precision the fewest digits that read back as the same double
// (50, 12.5, -0.25), otherwise that many decimals (at most 100). NaN and the infinities as
// "nan", "inf", "-inf". False only when the digits do not fit.
bool FormatNumber(double value, int32_t precision, NumberText& out);

// The same as a string, for output that is not on a hot path.
std::string NumberToText(double value, int32_t precision = -1);

}  // namespace host
