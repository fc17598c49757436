/*
 * Reads numbers from host strings through host suites. An empty result means that the text is no
 * number or the suite is not held; other host failures are thrown as ai::Error.
 */
#include "hostcall/HostConversions.h"

#include "AIStringFormatUtilsSuite.h"
#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

namespace {

// kBadParameterErr is the host's answer for text that is not a number; false for it.
bool ReadSucceeded(AIErr error) {
    if (error == kBadParameterErr) return false;
    ai::Check(error);
    return true;
}

}  // namespace

std::optional<AIReal> HostTextToReal(AIUnicodeStringRef text) {
    const AIUserSuite* user = sAIUser();
    AIReal value = 0;
    if (!user || !ReadSucceeded(user->TextToReal(text, &value))) return std::nullopt;
    return value;
}

std::optional<int32_t> HostTextToInteger(AIUnicodeStringRef text) {
    const auto* formats = HeldSuite<AIStringFormatUtilsSuite>(kAIStringFormatUtilsSlot);
    if (!formats) return std::nullopt;
    AINumberFormatRef format = nullptr;
    // Checked directly, not through ReadSucceeded, so even kBadParameterErr throws here: it would
    // say nothing about the text.
    ai::Check(formats->GetDefaultNumberFormat(&format));
    int32_t value = 0;
    if (!ReadSucceeded(formats->StringToInteger(format, text, &value))) return std::nullopt;
    return value;
}

}  // namespace zorlat
