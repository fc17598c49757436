// Internal to the model's file code: how values JSON cannot hold directly are written (FORMAT.md).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace host::model::json_values {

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
