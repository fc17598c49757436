// UTF-8 and UTF-16 conversions that do not depend on the platform's code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// Strict decoding: overlong forms, surrogates and truncated sequences give nullopt.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);
// Unpaired surrogates are written as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// True when every surrogate is half of a proper pair.
bool IsWellFormedUtf16(std::u16string_view text);
// True when Utf8ToUtf16 accepts the bytes.
bool IsValidUtf8(std::string_view bytes);

}  // namespace host
