// Conversions between the model's UTF-16 text and the UTF-8 of files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::model {

// True when every surrogate is half of a proper pair.
bool IsWellFormedUtf16(std::u16string_view text);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Nothing when the bytes are not valid UTF-8 (overlong forms and surrogates included).
std::optional<std::u16string> FromUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

}  // namespace host::model
