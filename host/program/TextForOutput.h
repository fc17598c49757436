// Texts of the documents and of the plug-in's events on their way into the program's output
// (JSON, SVG, messages), which must be UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host::program {

// The bytes where they are valid UTF-8; each byte that begins no valid sequence becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);
// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8Text(std::u16string_view text);
// A path as UTF-8, whatever the platform's path encoding.
std::string PathText(const std::filesystem::path& path);

}  // namespace host::program
