// Conversions between UTF-16 and the platform's 8-bit code page, done by the operating system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::os {

enum class CodePage {
    kUtf8 = 65001,
    kShiftJis = 932,
};

const char* CodePageName(CodePage page);
// The code page a command line names: "utf8" or "932"; empty for any other text.
std::optional<CodePage> CodePageOption(std::string_view name);

// Bytes in the code page to UTF-16. Invalid bytes become U+FFFD.
std::u16string PlatformToUtf16(std::string_view bytes, CodePage page);
// UTF-16 to bytes in the code page. Characters the page lacks become '?'.
std::string Utf16ToPlatform(std::u16string_view text, CodePage page);

}  // namespace host::os
