/*
 * Writes doubles in fixed notation with std::to_chars, which ignores the locale; the string form
 * goes through the buffer form.
 */
#include "NumberText.h"

#include <charconv>

namespace host {

bool FormatNumber(double value, int32_t precision, NumberText& out) {
    std::to_chars_result result;
    char* const end = out.digits + sizeof(out.digits);
    if (precision < 0)
        result = std::to_chars(out.digits, end, value, std::chars_format::fixed);
    else
        result = std::to_chars(out.digits, end, value, std::chars_format::fixed,
                               precision > 100 ? 100 : precision);
    // The longest result, a sign, 309 digits, the point and 100 decimals, takes 411 of the 512
    // characters.
    if (result.ec != std::errc()) return false;
    out.size = static_cast<size_t>(result.ptr - out.digits);
    return true;
}

std::string NumberToText(double value, int32_t precision) {
    NumberText number;
    if (!FormatNumber(value, precision, number)) return {};
    return std::string(number.view());
}

}  // namespace host
