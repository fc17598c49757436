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

}  // namespace host
