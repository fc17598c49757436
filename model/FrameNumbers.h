// Frame IDs read as numbers: what the document counter must stay above.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of an ID made only of decimal digits, saturated at the largest 32-bit value;
// nothing for any other text (empty, signs, spaces, other characters).
std::optional<int32_t> NumericFrameId(std::string_view id);

// The highest numeric frame ID carried by any art of the current document, 0 when there is
// none. Throws ai::Error when the host cannot list the art or read an ID.
int32_t HighestNumericFrameId();
