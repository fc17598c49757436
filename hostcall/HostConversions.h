// The host's readings of numbers typed in the panel and the dialog.
#pragma once

#include <cstdint>
#include <optional>

#include "AITypes.h"

namespace zorlat {

// The AI User Suite's text-to-real conversion; nothing when the suite is not held or the text
// is not a number. Any other host failure throws ai::Error: a number the host failed to read
// is not taken for a number the user did not type.
std::optional<AIReal> HostTextToReal(AIUnicodeStringRef text);
// The AI String Format Utils Suite's text-to-integer conversion with the host's default number
// format; nothing when the suite is not held or the text is not such an integer. Other host
// failures throw ai::Error.
std::optional<int32_t> HostTextToInteger(AIUnicodeStringRef text);

}  // namespace zorlat
