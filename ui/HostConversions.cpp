/*
 * Lets the host convert typed text to numbers, so its own rules decide what counts as one.
 * Failures become an empty optional.
 */
#include "HostConversions.h"

#include "AIStringFormatUtilsSuite.h"
#include "SuitePointers.h"

namespace zorlat {

std::optional<AIReal> HostTextToReal(AIUnicodeStringRef text) {
    const AIUserSuite* user = sAIUser();
    AIReal value = 0;
    if (!user || user->TextToReal(text, &value) != kNoErr) return std::nullopt;
    return value;
}

std::optional<int32_t> HostTextToInteger(AIUnicodeStringRef text) {
    const auto* formats = HeldSuite<AIStringFormatUtilsSuite>(kAIStringFormatUtilsSlot);
    if (!formats) return std::nullopt;
    AINumberFormatRef format = nullptr;
    if (formats->GetDefaultNumberFormat(&format) != kNoErr) return std::nullopt;
    int32_t value = 0;
    // The format fetched above must be valid first, as the conversion reads the text by it.
    if (formats->StringToInteger(format, text, &value) != kNoErr) return std::nullopt;
    return value;
}

}  // namespace zorlat
