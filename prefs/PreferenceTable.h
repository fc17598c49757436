// One row per preference: the key it is stored under in users' preference files, the element
// that carries it in the panel's preferences message, its field, its default and the check of a
// usable stored value. Loading, writing back, the defaults and the message all walk this table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <variant>

#include "prefs/PreferenceValues.h"

namespace zorlat::prefs {

// The prefix of every key in the host's preferences. Stored in users' files: never rename.
inline constexpr char kPrefix[] = "ZORLAT";

// A field of the values with its type: a real, a text, or an integer (the flag is one too).
using PreferenceField = std::variant<AIReal PreferenceValues::*, std::string PreferenceValues::*,
                                     int32_t PreferenceValues::*>;

struct PreferenceRow {
    const char* key;      // stored in users' preference files: never rename
    const char* element;  // in the panel's preferences message
    PreferenceField field;
    // An integer field that holds a flag, stored through the host's boolean calls.
    bool flag;
    // The default, of the field's type (a text as a literal).
    std::variant<AIReal, const char*, int32_t> fallback;
    // For a real: whether a stored value is one the host can draw with; null takes any value.
    bool (*usable)(AIReal);
    // Where the element stands in the preferences message, from 0.
    int messagePosition;
};

// In the order of loading and writing back.
std::span<const PreferenceRow> PreferenceRows();

// Every field at its default.
void SetDefaults(PreferenceValues& values);

}  // namespace zorlat::prefs
