// The tagged text of every panel and dialog payload: "<payload>", elements "<name>value</name>",
// "</payload>", with no attributes, whitespace or escaping on the way out. Values are read by
// searching for tags, so whatever a sender puts around them is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorlat::markup {

inline constexpr char kPayloadElement[] = "payload";

void AppendOpenTag(std::string& out, std::string_view name);
void AppendCloseTag(std::string& out, std::string_view name);
// Open tag, value exactly as given, close tag.
void AppendElement(std::string& out, std::string_view name, std::string_view value);

// The value between the first open tag and the first close tag of an element, both searched
// from the start of the payload; empty when the close tag follows the open tag directly.
// The element counts as absent (nullopt) when either tag is missing or the first close tag
// begins before the first open tag ends. Names are ASCII and case-sensitive.
std::optional<std::string_view> ExtractElement(std::string_view payload, std::string_view name);
std::optional<std::u16string_view> ExtractElement(std::u16string_view payload,
                                                  std::string_view name);

// Replaces the first "&amp;" by "&" and leaves every later one and every other entity alone;
// the panel's one decoding rule.
std::u16string DecodeFirstAmpersand(std::u16string value);

// Value formats on the way out.
// General notation, 6 significant digits, no trailing zeros: 7, -6, 0.25, 1e+06.
std::string FormatStreamReal(double value);
// Decimal digits, a leading minus sign when negative.
std::string FormatInteger(int32_t value);
// "1" or "0".
std::string FormatFlag(bool value);

// Exact, case-sensitive "true" or "false"; anything else, empty included, is neither.
std::optional<bool> ReadBoolean(std::u16string_view value);

}  // namespace zorlat::markup
