// The host's readings of numbers typed in the panel and the dialog.
#pragma once

#include <cstdint>
#include <optional>

#include "AITypes.h"

namespace zorlat {

// The AI User Suite's text-to-real conversion; nothing when the suite is not held or the host
// cannot read the text as a number.
std::optional<AIReal> HostTextToReal(AIUnicodeStringRef text);
// The AI String Format Utils Suite's text-to-integer conversion with the host's default number
// format; nothing when the suite is not held, has no default format, or cannot read the text.
std::optional<int32_t> HostTextToInteger(AIUnicodeStringRef text);

}  // namespace zorlat
