// The host's preference store: typed values under (prefix, key), kept in a JSON file between runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "Status.h"

namespace host::model {

// Strings are narrow bytes as the plug-in passed them.
using PreferenceValue = std::variant<bool, int32_t, double, std::string>;

inline constexpr std::string_view kPreferencesFormatName = "zorlat-host-preferences";
inline constexpr int kPreferencesFormatVersion = 1;

class PreferenceStore {
  public:
    // kNotFound when absent, kWrongType when stored as another type (no conversions).
    Result<bool> GetBoolean(std::string_view prefix, std::string_view key) const;
    Result<int32_t> GetInteger(std::string_view prefix, std::string_view key) const;
    Result<double> GetReal(std::string_view prefix, std::string_view key) const;
    Result<std::string> GetString(std::string_view prefix, std::string_view key) const;

    // Replaces any value under the same prefix and key, whatever its type. kBadParameter when
    // the prefix or key is empty or not UTF-8 (they are written to the file as text).
    Status Put(std::string_view prefix, std::string_view key, PreferenceValue value);
    bool Remove(std::string_view prefix, std::string_view key);
    const PreferenceValue* Find(std::string_view prefix, std::string_view key) const;
    size_t size() const { return values_.size(); }

    std::string ToJson() const;
    static Result<PreferenceStore> FromJson(std::string_view text);
    // A missing file is an empty store; an unreadable or malformed one is an error.
    static Result<PreferenceStore> Load(const std::filesystem::path& path);
    Outcome Save(const std::filesystem::path& path) const;

    friend bool operator==(const PreferenceStore&, const PreferenceStore&) = default;

  private:
    template <class T>
    Result<T> Get(std::string_view prefix, std::string_view key) const;

    std::map<std::pair<std::string, std::string>, PreferenceValue, std::less<>> values_;
};

}  // namespace host::model
