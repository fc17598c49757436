// Internal to the model's file code: how values JSON cannot hold directly are written (FORMAT.md).
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace host::model::json_values {

// The text as JSON, or a message saying where it is not JSON ("not JSON: ...", quoting at most
// a short prefix of the token there).
struct Parsed {
    nlohmann::json value;
    std::string error;  // empty when the text is JSON
};
Parsed Parse(std::string_view text);

// A token of outside input for a message: the whole of a short one, else its first bytes (cut at
// a character boundary) and "...", so that a huge token does not flood the message.
std::string Quoted(std::string_view token);
inline constexpr size_t kQuotedBytes = 32;

// An integer that fits T, whatever width the file wrote it with; nothing for any other value (a
// fraction, a number beyond T's range, or not a number at all).
template <class T>
std::optional<T> ToInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t number = value.get<int64_t>();
    if (number < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        number > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(number);
}

// A number, or "NaN", "Infinity", "-Infinity" for the values JSON has no number for.
nlohmann::json FromReal(double value);
std::optional<double> ToReal(const nlohmann::json& value);

// UTF-16 text: a string when well formed, else an array of its code units.
nlohmann::json FromUtf16(std::u16string_view text);
std::optional<std::u16string> ToUtf16(const nlohmann::json& value);

// Narrow bytes: {"value": text} when they are valid UTF-8, else {"hex": pairs of digits}; put
// into `object` beside what is already there.
void PutBytes(nlohmann::json& object, std::string_view bytes);
std::optional<std::string> GetBytes(const nlohmann::json& object);

}  // namespace host::model::json_values
