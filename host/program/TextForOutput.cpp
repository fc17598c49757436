/*
 * Turns byte strings, UTF-16 and paths into UTF-8 strings for output; bytes that are valid already
 * are copied unchanged.
 */
#include "TextForOutput.h"

#include "core/Utf.h"

namespace host::program {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
}

std::string ValidUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = 0;
        // The shortest valid piece is one whole character of one to four bytes. In the bytes 41 FF
        // C3 A9 it takes one, replaces FF, then takes two.
        for (size_t n = 1; n <= 4 && at + n <= bytes.size(); ++n) {
            if (IsValidUtf8(bytes.substr(at, n))) {
                length = n;
                break;
            }
        }
        if (length == 0) {
            text += kReplacement;
            ++at;
        } else {
            text += bytes.substr(at, length);
            at += length;
        }
    }
    return text;
}

std::string ToUtf8Text(std::u16string_view text) { return Utf16ToUtf8(text); }

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace host::program
