/*
 * Converts between C++ values and JSON, including those JSON has no direct form for: non-finite
 * reals, ill-formed UTF-16 and bytes that aren't UTF-8. Such values get a fallback form, and the
 * reading functions accept both forms. They return an empty optional for input of the wrong shape
 * and leave the error message to the caller. Parse is separate: it turns text into a value or a
 * readable syntax error.
 */
#include "JsonValues.h"

#include <cmath>
#include <limits>

#include "core/Utf.h"

namespace host::model::json_values {

using nlohmann::json;

namespace {

// Only the first syntax error matters: it is where the text stops being JSON.
class SyntaxErrorFinder : public nlohmann::json_sax<json> {
  public:
    // Returning true tells the parser to go on; the values themselves are ignored, since only
    // parse_error matters here.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception&) override {
        message = "not JSON: a syntax error at byte " + std::to_string(position) + ", near " +
                  Quoted(lastToken);
        // Stops the parser, so the message describes the first error.
        return false;
    }
    std::string message = "not JSON";
};

}  // namespace

// Parses with exceptions off, so bad text gives a discarded value. Only then is the text read a
// second time, to find the position for the message; good input costs a single pass.
Parsed Parse(std::string_view text) {
    Parsed parsed{json::parse(text, nullptr, false), {}};
    if (!parsed.value.is_discarded()) return parsed;
    SyntaxErrorFinder finder;
    json::sax_parse(text, &finder);
    parsed.error = finder.message;
    return parsed;
}

// The text is longer than the limit here, so token[cut] is a valid index. If a two-byte character
// straddles the limit, its second byte sits at the cut and the loop steps back one, dropping the
// whole character. The size shown is that of the full token.
std::string Quoted(std::string_view token) {
    if (token.size() <= kQuotedBytes) return "\"" + std::string(token) + "\"";
    size_t cut = kQuotedBytes;
    // Back to the start of a UTF-8 character, so the prefix stays text.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(token.substr(0, cut)) + "...\" (" + std::to_string(token.size()) +
           " bytes)";
}

// The library would write NaN and the infinities as null, losing which one it was; ToReal reads
// these three strings back.
json FromReal(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<double> ToReal(const json& value) {
    // Integers count as numbers too, so 3 is read as 3.0.
    if (value.is_number()) return value.get<double>();
    if (value == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<double>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Text with an unpaired surrogate has no UTF-8 form, so it is kept as numbers: a lone 0xD800
// becomes [55296].
json FromUtf16(std::u16string_view text) {
    if (IsWellFormedUtf16(text)) return Utf16ToUtf8(text);
    json units = json::array();
    for (char16_t c : text) units.push_back(static_cast<unsigned>(c));
    return units;
}

// Reads both forms that FromUtf16 writes. An empty array gives empty text, not a failure.
std::optional<std::u16string> ToUtf16(const json& value) {
    if (value.is_string()) return Utf8ToUtf16(value.get_ref<const std::string&>());
    if (!value.is_array()) return std::nullopt;
    std::u16string text;
    for (const json& unit : value) {
        // Negative numbers, fractions and anything above 65535 are rejected, so the cast below
        // can't lose bits.
        if (!unit.is_number_unsigned() || unit.get<uint64_t>() > 0xFFFF) return std::nullopt;
        text.push_back(static_cast<char16_t>(unit.get<uint64_t>()));
    }
    return text;
}

void PutBytes(json& object, std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        object["value"] = std::string(bytes);
        return;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The loop variable is unsigned so that the shift gives an index from 0 to 15 for bytes above
    // 127 as well. Byte 0xE9 becomes "e9", high digit first.
    for (unsigned char c : bytes) {
        hex.push_back(kDigits[c >> 4]);
        hex.push_back(kDigits[c & 15]);
    }
    object["hex"] = hex;
}

// "value" takes precedence: if it is present but not a string, the read fails without trying
// "hex".
std::optional<std::string> GetBytes(const json& object) {
    if (auto value = object.find("value"); value != object.end()) {
        if (!value->is_string()) return std::nullopt;
        return value->get<std::string>();
    }
    auto hex = object.find("hex");
    if (hex == object.end() || !hex->is_string()) return std::nullopt;
    const std::string& digits = hex->get_ref<const std::string&>();
    // Two digits make a byte, so an odd count is refused; this also keeps digits[i + 1] in range
    // below.
    if (digits.size() % 2 != 0) return std::nullopt;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = nibble(digits[i]);
        const int low = nibble(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "4a" the halves are 4 and 10, giving 4 * 16 + 10 = 74.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

}  // namespace host::model::json_values
