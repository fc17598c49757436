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
    // Writes a file beside `path` and then puts it in its place, so that a failed write leaves
    // the earlier file whole.
    Outcome Save(const std::filesystem::path& path) const;

    friend bool operator==(const PreferenceStore&, const PreferenceStore&) = default;

  private:
    template <class T>
    Result<T> Get(std::string_view prefix, std::string_view key) const;

    std::map<std::pair<std::string, std::string>, PreferenceValue, std::less<>> values_;
};

// The preferences file as the application finds it at start. A file it cannot take is not
// the application's to lose (it may hold other plug-ins' entries, or be repaired by hand): it is
// renamed aside, and the run starts with an empty store.
struct PreferencesAtStart {
    PreferenceStore store;
    std::string problem;           // why the file there was not taken; empty when it was
    std::filesystem::path keptAs;  // where that file now is; empty when it was not moved
    // False when a file that was not taken could not be moved aside either: the run must then
    // not write over it.
    bool mayWrite = true;
};
PreferencesAtStart OpenPreferences(const std::filesystem::path& path);

}  // namespace host::model
