#include "ui/ExtensionMarkup.h"

#include <locale>
#include <sstream>

namespace zorlat::markup {

namespace {

template <typename Char>
std::basic_string<Char> Tag(std::string_view name, bool closing) {
    std::basic_string<Char> tag;
    // Room for the name, both angle brackets and a possible slash.
    tag.reserve(name.size() + 3);
    tag += Char('<');
    if (closing) tag += Char('/');
    // Going through unsigned char keeps a byte above 127 from being sign-extended in a wider
    // character.
    for (char c : name) tag += static_cast<Char>(static_cast<unsigned char>(c));
    tag += Char('>');
    return tag;
}

// The result is a view into payload and must not outlive its text.
template <typename Char>
std::optional<std::basic_string_view<Char>> Extract(std::basic_string_view<Char> payload,
                                                    std::string_view name) {
    const std::basic_string<Char> open = Tag<Char>(name, false);
    const std::basic_string<Char> close = Tag<Char>(name, true);
    const size_t openAt = payload.find(open);
    const size_t closeAt = payload.find(close);
    if (openAt == payload.npos || closeAt == payload.npos) return std::nullopt;
    // With element width and value 7 at the start of the payload, the open tag fills positions 0
    // to 6, valueAt is 7 and closeAt is 8, so one character is returned.
    const size_t valueAt = openAt + open.size();
    if (closeAt < valueAt) return std::nullopt;
    return payload.substr(valueAt, closeAt - valueAt);
}

template <typename Char>
std::optional<bool> Boolean(std::basic_string_view<Char> value) {
    // These arrays have no terminating zero, hence the explicit lengths below.
    static constexpr Char kTrue[] = {'t', 'r', 'u', 'e'};
    static constexpr Char kFalse[] = {'f', 'a', 'l', 's', 'e'};
    if (value == std::basic_string_view<Char>(kTrue, 4)) return true;
    if (value == std::basic_string_view<Char>(kFalse, 5)) return false;
    return std::nullopt;
}

}  // namespace

// Written straight into out: the same characters as Tag<char>, without a string per tag.
void AppendOpenTag(std::string& out, std::string_view name) {
    out += '<';
    out += name;
    out += '>';
}

void AppendCloseTag(std::string& out, std::string_view name) {
    out += "</";
    out += name;
    out += '>';
}

void AppendElement(std::string& out, std::string_view name, std::string_view value) {
    AppendOpenTag(out, name);
    out += value;
    AppendCloseTag(out, name);
}

std::optional<std::string_view> ExtractElement(std::string_view payload, std::string_view name) {
    return Extract<char>(payload, name);
}

std::optional<std::u16string_view> ExtractElement(std::u16string_view payload,
                                                  std::string_view name) {
    return Extract<char16_t>(payload, name);
}

std::u16string DecodeFirstAmpersand(std::u16string value) {
    const size_t at = value.find(u"&amp;");
    // The search is not repeated, so a doubly encoded ampersand loses one level of encoding.
    if (at != value.npos) value.erase(at + 1, 4);  // keeps the "&" of "&amp;"
    return value;
}

std::string FormatStreamReal(double value) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());  // a user's locale must not turn the point into a comma
    // Digits beyond the sixth are rounded away: 1234.567 becomes 1234.57.
    stream << value;
    return stream.str();
}

std::string FormatInteger(int32_t value) { return std::to_string(value); }

std::string FormatFlag(bool value) { return value ? "1" : "0"; }

std::optional<bool> ReadBoolean(std::u16string_view value) { return Boolean<char16_t>(value); }
}  // namespace zorlat::markup
