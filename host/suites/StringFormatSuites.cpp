// AI String Format Utils Suite: the host's reading of integers from text.
#include <cstdint>
#include <string>

#include "AIStringFormatUtilsSuite.h"
#include "HostHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Gives plug-ins one fixed number format and parses decimal 32-bit integers with it. A caller
// fetches the format handle first and passes it back with a string handle; the parser refuses any
// other format before it looks at the text. Both functions run inside the suite-call frame, so a
// failed argument check returns as a result code.
#define FORMAT_CALL(function, ...) SUITE_CALL(kAIStringFormatUtilsSuite, function, __VA_ARGS__)

// The one number format this host knows; its address is the handle.
struct NumberFormat {
    char16_t minus;
    char16_t plus;
};
const NumberFormat kDefaultFormat{u'-', u'+'};

AINumberFormatRef DefaultFormatHandle() {
    return reinterpret_cast<AINumberFormatRef>(const_cast<NumberFormat*>(&kDefaultFormat));
}

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

AIErr AIAPI GetDefaultNumberFormat(AINumberFormatRef* format) {
    FORMAT_CALL("GetDefaultNumberFormat", [&](HostApp&) -> AIErr {
        RequireArguments(format);
        *format = DefaultFormatHandle();
        return kNoErr;
    });
}

// Trims blanks at both ends, takes at most one sign, then accepts digits only: " -42" gives -42,
// while "4 2" and "--1" are refused. The output is written only on success.
AIErr AIAPI StringToInteger(AINumberFormatRef format, AIUnicodeStringRef text, int32_t* value) {
    FORMAT_CALL("StringToInteger", [&](HostApp& app) -> AIErr {
        RequireArguments(value);
        if (format != DefaultFormatHandle()) return kBadHandleErr;
        const std::u16string& units = ResolveString(app, text).text;
        size_t at = 0, end = units.size();
        while (at < end && IsBlank(units[at])) ++at;
        while (end > at && IsBlank(units[end - 1])) --end;
        bool negative = false;
        if (at < end && (units[at] == kDefaultFormat.minus || units[at] == kDefaultFormat.plus))
            negative = units[at++] == kDefaultFormat.minus;
        // Catches empty text, blanks alone and a sign with no digits after it.
        if (at == end) return kBadParameterErr;
        // The magnitude may reach 2^31 for the most negative value; anything beyond is refused.
        const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
        int64_t magnitude = 0;
        for (; at < end; ++at) {
            const char16_t unit = units[at];
            if (unit < u'0' || unit > u'9') return kBadParameterErr;
            magnitude = magnitude * 10 + (unit - u'0');
            // Testing after each digit keeps the magnitude within 2^31 before the next
            // multiplication, so no length of input can overflow the 64-bit sum. "2147483648"
            // fails here at its last digit, but passes with a minus.
            if (magnitude > limit) return kBadParameterErr;
        }
        *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
        return kNoErr;
    });
}

const AIStringFormatUtilsSuite kStringFormatUtilsSuite = {GetDefaultNumberFormat, StringToInteger};

}  // namespace

void RegisterStringFormatServices(SuiteRegistry& registry) {
    registry.Add(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion,
                 &kStringFormatUtilsSuite);
}

}  // namespace host
