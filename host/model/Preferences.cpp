/*
 * Holds typed values in an ordered map and carries them to and from a versioned JSON file. Each
 * value enters through Put, entries read from a file included, so its rules on names hold for the
 * whole store. At start, OpenPreferences calls Load, which passes the text to FromJson; one bad
 * entry rejects the whole file, which is then renamed aside. Save does not look at `mayWrite`, so
 * the caller must check that before saving.
 */
#include "Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "JsonValues.h"
#include "ReplaceFile.h"
#include "core/Utf.h"

namespace host::model {

using nlohmann::json;
namespace jv = json_values;

// Asks the variant for exactly T: an integer 1 read as a real or a boolean gives kWrongType. The
// caller gets a copy of the value.
template <class T>
Result<T> PreferenceStore::Get(std::string_view prefix, std::string_view key) const {
    const PreferenceValue* value = Find(prefix, key);
    if (!value) return Status::kNotFound;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return Status::kWrongType;
}

Result<bool> PreferenceStore::GetBoolean(std::string_view prefix, std::string_view key) const {
    return Get<bool>(prefix, key);
}
Result<int32_t> PreferenceStore::GetInteger(std::string_view prefix, std::string_view key) const {
    return Get<int32_t>(prefix, key);
}
Result<double> PreferenceStore::GetReal(std::string_view prefix, std::string_view key) const {
    return Get<double>(prefix, key);
}
Result<std::string> PreferenceStore::GetString(std::string_view prefix,
                                               std::string_view key) const {
    return Get<std::string>(prefix, key);
}

Status PreferenceStore::Put(std::string_view prefix, std::string_view key, PreferenceValue value) {
    // ToJson writes both names as JSON text, and nlohmann's dump throws on invalid UTF-8, so one
    // bad name let in here would make the whole store impossible to save.
    if (prefix.empty() || key.empty() || !IsValidUtf8(prefix) || !IsValidUtf8(key))
        return Status::kBadParameter;
    values_[{std::string(prefix), std::string(key)}] = std::move(value);
    return Status::kOk;
}

bool PreferenceStore::Remove(std::string_view prefix, std::string_view key) {
    auto found = values_.find(std::pair{std::string(prefix), std::string(key)});
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

// The pointer stays good while other entries are added or removed, since map nodes do not move; it
// ends when this entry is removed.
const PreferenceValue* PreferenceStore::Find(std::string_view prefix, std::string_view key) const {
    auto found = values_.find(std::pair{std::string(prefix), std::string(key)});
    return found == values_.end() ? nullptr : &found->second;
}

// Entries come out sorted by prefix, then key, whatever order they were put in.
std::string PreferenceStore::ToJson() const {
    json entries = json::array();
    for (const auto& [name, value] : values_) {
        json entry{{"prefix", name.first}, {"key", name.second}};
        if (const bool* b = std::get_if<bool>(&value)) {
            entry["type"] = "boolean";
            entry["value"] = *b;
        } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
            entry["type"] = "integer";
            entry["value"] = *i;
        } else if (const double* r = std::get_if<double>(&value)) {
            entry["type"] = "real";
            // A plain JSON number would not do: dump writes NaN and the infinities as null.
            entry["value"] = jv::FromReal(*r);
        } else {
            entry["type"] = "string";
            // PutBytes adds the "value" or "hex" member itself, so strings that are not UTF-8
            // survive too.
            jv::PutBytes(entry, std::get<std::string>(value));
        }
        entries.push_back(std::move(entry));
    }
    const json root{{"format", kPreferencesFormatName},
                    {"version", kPreferencesFormatVersion},
                    {"entries", std::move(entries)}};
    return root.dump(1, '\t');
}

Result<PreferenceStore> PreferenceStore::FromJson(std::string_view text) {
    const jv::Parsed file = jv::Parse(text);
    if (!file.error.empty()) return {Status::kMalformedFile, file.error};
    const json& root = file.value;
    // The object test comes first because value() throws on anything else. A missing member reads
    // as null, so the one comparison also refuses files without a format.
    if (!root.is_object() || root.value("format", json()) != kPreferencesFormatName)
        return {Status::kMalformedFile, "not a zorlat host preferences file"};
    if (root.value("version", json()) != kPreferencesFormatVersion)
        return {Status::kMalformedFile, "unsupported preferences version"};
    auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_array())
        return {Status::kMalformedFile, "/entries: expected an array"};
    PreferenceStore store;
    for (size_t n = 0; n < entries->size(); ++n) {
        const json& entry = (*entries)[n];
        const std::string where = "/entries/" + std::to_string(n) + ": ";
        if (!entry.is_object()) return {Status::kMalformedFile, where + "expected an object"};
        // Missing members become null and fail the checks below. A null `value` is normal for a
        // string stored as "hex".
        const json prefix = entry.value("prefix", json());
        const json key = entry.value("key", json());
        const json type = entry.value("type", json());
        const json value = entry.value("value", json());
        if (!prefix.is_string() || !key.is_string())
            return {Status::kMalformedFile, where + "expected prefix and key texts"};
        PreferenceValue parsed;
        // The type name and the value must agree. An "integer" of 3000000000 is beyond int32_t's
        // 2147483647, so it is refused rather than wrapped.
        if (type == "boolean" && value.is_boolean()) {
            parsed = value.get<bool>();
        } else if (type == "integer" && jv::ToInteger<int32_t>(value)) {
            parsed = *jv::ToInteger<int32_t>(value);
        } else if (type == "real" && jv::ToReal(value)) {
            parsed = *jv::ToReal(value);
        } else if (type == "string" && jv::GetBytes(entry)) {
            // Takes the whole entry, since the bytes may be under either of two members.
            parsed = *jv::GetBytes(entry);
        } else {
            return {Status::kMalformedFile, where + "type and value do not agree"};
        }
        // Put applies its usual name rules. When a name occurs twice in the file, the later entry
        // wins.
        if (store.Put(prefix.get<std::string>(), key.get<std::string>(), std::move(parsed)) !=
            Status::kOk)
            return {Status::kMalformedFile, where + "empty prefix or key"};
    }
    return store;
}

Result<PreferenceStore> PreferenceStore::Load(const std::filesystem::path& path) {
    std::error_code error;
    // Only a definite "does not exist" gives an empty store. If the check itself fails, control
    // goes on to the next test, so a file that cannot be examined is not mistaken for a first run.
    if (!std::filesystem::exists(path, error) && !error) return PreferenceStore{};
    if (!std::filesystem::is_regular_file(path, error))
        return {Status::kFileError, path.string() + " is not a file"};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {Status::kFileError, "cannot open " + path.string()};
    std::ostringstream text;
    // An empty file leaves the text empty, which is not JSON, so it is reported as malformed and
    // not taken as an empty store.
    text << file.rdbuf();
    if (file.bad()) return {Status::kFileError, "cannot read " + path.string()};
    Result<PreferenceStore> store = FromJson(text.str());
    if (!store.ok()) return {store.status(), path.string() + ": " + store.message()};
    return store;
}

Outcome PreferenceStore::Save(const std::filesystem::path& path) const {
    return ReplaceFile(path, ToJson());
}

namespace {

// The first of NAME.unreadable, NAME.unreadable-2, ... that does not exist yet.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    // A name whose existence cannot be determined counts as taken. After 1000 tries the empty path
    // tells the caller that no name was found.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = path;
        // Appends to the file name itself, so prefs.json becomes prefs.json.unreadable in the same
        // directory.
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(aside, error) && !error) return aside;
        if (n >= 1000) return {};
    }
}

}  // namespace

PreferencesAtStart OpenPreferences(const std::filesystem::path& path) {
    PreferencesAtStart start;
    Result<PreferenceStore> stored = PreferenceStore::Load(path);
    if (stored.ok()) {
        start.store = std::move(stored.value());
        return start;
    }
    start.problem = stored.message().empty() ? StatusName(stored.status()) : stored.message();
    const std::filesystem::path aside = FreeAsideName(path);
    std::error_code error;
    if (!aside.empty()) std::filesystem::rename(path, aside, error);
    if (aside.empty() || error) {
        // The rejected file is still at `path`, where a save would replace it.
        start.mayWrite = false;
        start.problem += "; it could not be moved aside (" +
                         (aside.empty() ? std::string("no free name") : error.message()) + ")";
        return start;
    }
    start.keptAs = aside;
    return start;
}

}  // namespace host::model
