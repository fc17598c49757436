/*
 * Checks surrogate pairing itself and leaves conversion to the core functions, so valid UTF-8
 * means whatever Utf8ToUtf16 accepts.
 */
#include "Utf.h"

#include "core/Utf.h"

namespace host::model {

bool IsWellFormedUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            // Steps over the low half just checked; the next pass would otherwise reject it as
            // unpaired.
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::string ToUtf8(std::u16string_view text) { return host::Utf16ToUtf8(text); }

std::optional<std::u16string> FromUtf8(std::string_view text) { return host::Utf8ToUtf16(text); }

bool IsValidUtf8(std::string_view text) { return host::Utf8ToUtf16(text).has_value(); }

}  // namespace host::model
