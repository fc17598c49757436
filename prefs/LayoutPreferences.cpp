#include "prefs/LayoutPreferences.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "hostcall/ApplicationCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "prefs/PreferenceTable.h"

LayoutPreferences* gCurrentPreferences = nullptr;

namespace {

using zorlat::PreferenceCalls;
using zorlat::prefs::kPrefix;
using zorlat::prefs::PreferenceRow;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Whether the host reads the bytes as whole characters of the platform code page and gives the
// same bytes back: a text ending inside a character does not.
bool IsWholeText(const std::string& text) {
    try {
        return zorlat::UnicodeText::FromPlatform(text).ToPlatform() == text;
    } catch (const ai::Error&) {
        return false;
    }
}

// A stored text longer than the buffer arrives cut at the buffer's end, which may lie inside a
// character (of UTF-8 or of a double-byte code page): the broken character is left out, so the
// panel shows no replacement mark and the write-back stores valid text. A character is at most
// four bytes.
void DropBrokenLastCharacter(std::string& text) {
    constexpr size_t kLongestCharacter = 4;
    for (size_t drop = 0; drop < kLongestCharacter && drop < text.size(); ++drop) {
        const std::string candidate = text.substr(0, text.size() - drop);
        if (IsWholeText(candidate)) {
            text = candidate;
            return;
        }
    }
}

// A value that cannot be read, or is not usable, leaves the field as it is: at its default.
void LoadRow(PreferenceValues& values, const PreferenceRow& row) {
    std::visit(
        Overloaded{
            [&](AIReal PreferenceValues::*field) {
                const zorlat::HostResult<AIReal> stored = PreferenceCalls::Real(kPrefix, row.key);
                if (stored.Ok() && (!row.usable || row.usable(stored.Value())))
                    values.*field = stored.Value();
            },
            [&](std::string PreferenceValues::*field) {
                std::string& text = values.*field;
                char buffer[LayoutPreferences::kMaxStringBytes + 1] = {};
                std::memcpy(buffer, text.data(),
                            std::min(text.size(), LayoutPreferences::kMaxStringBytes));
                if (PreferenceCalls::String(kPrefix, row.key, buffer, sizeof buffer).Ok()) {
                    // Whatever the host wrote, the text ends in the buffer.
                    buffer[sizeof buffer - 1] = '\0';
                    text.assign(buffer, std::strlen(buffer));
                    if (text.size() == LayoutPreferences::kMaxStringBytes)
                        DropBrokenLastCharacter(text);
                }
            },
            [&](int32_t PreferenceValues::*field) {
                values.*field =
                    row.flag ? PreferenceCalls::Boolean(kPrefix, row.key).ValueOr(values.*field)
                             : PreferenceCalls::Integer(kPrefix, row.key).ValueOr(values.*field);
            },
        },
        row.field);
}

// Shut-down goes on whatever the host answers, and every key is tried: one refused write must not
// keep the others from being saved.
constexpr char kWriteBack[] = "a preference the host refuses keeps its stored value";

void WriteRow(const PreferenceValues& values, const PreferenceRow& row) {
    std::visit(Overloaded{
                   [&](AIReal PreferenceValues::*field) {
                       PreferenceCalls::PutReal(kPrefix, row.key, values.*field).Ignore(kWriteBack);
                   },
                   [&](std::string PreferenceValues::*field) {
                       PreferenceCalls::PutString(kPrefix, row.key, (values.*field).c_str())
                           .Ignore(kWriteBack);
                   },
                   [&](int32_t PreferenceValues::*field) {
                       (row.flag ? PreferenceCalls::PutBoolean(kPrefix, row.key, values.*field)
                                 : PreferenceCalls::PutInteger(kPrefix, row.key, values.*field))
                           .Ignore(kWriteBack);
                   },
               },
               row.field);
}

}  // namespace

LayoutPreferences::LayoutPreferences() {
    zorlat::prefs::SetDefaults(*this);
    MakeCurrent();
    Load();
}

LayoutPreferences::~LayoutPreferences() {
    // Another record may have been published since, and its pointer must survive this one's end.
    // Nothing is saved here; only WriteBackAndRelease stores values.
    if (gCurrentPreferences == this) gCurrentPreferences = nullptr;
}

void LayoutPreferences::MakeCurrent() { gCurrentPreferences = this; }

void LayoutPreferences::Load() {
    for (const PreferenceRow& row : zorlat::prefs::PreferenceRows()) LoadRow(*this, row);
}

void LayoutPreferences::WriteBackAndRelease() {
    if (released_) return;
    released_ = true;
    if (PreferenceCalls::Held())
        for (const PreferenceRow& row : zorlat::prefs::PreferenceRows()) WriteRow(*this, row);
    if (gCurrentPreferences == this) gCurrentPreferences = nullptr;
    for (const PreferenceRow& row : zorlat::prefs::PreferenceRows())
        if (const auto* text = std::get_if<std::string PreferenceValues::*>(&row.field))
            std::string().swap(this->**text);
}
