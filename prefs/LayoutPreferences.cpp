#include "prefs/LayoutPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ATECharFeaturesSuite.h"
#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "hostcall/SuitePointers.h"

using namespace zorlat;

LayoutPreferences* gCurrentPreferences = nullptr;

namespace {

// Stored in users' preference files: never rename.
constexpr char kPrefix[] = "ZORLAT";
constexpr char kSubLocationXKey[] = "kZORLAT_SubLocationXStr";
constexpr char kSubLocationYKey[] = "kZORLAT_SubLocationYStr";
constexpr char kSubFontNameKey[] = "kZORLAT_SubFontNameStr";
constexpr char kSubFontSizeKey[] = "kZORLAT_SubFontSizeStr";
constexpr char kDefLocationXKey[] = "kZORLAT_DefLocationXStr";
constexpr char kDefLocationYKey[] = "kZORLAT_DefLocationYStr";
constexpr char kDefFontNameKey[] = "kZORLAT_DefFontNameStr";
constexpr char kDefFontSizeKey[] = "kZORLAT_DefFontSizeStr";
constexpr char kDefTextKey[] = "kZORLAT_DefTextStr";
constexpr char kPrecisionKey[] = "kZORLAT_PrecisionStr";
constexpr char kAutoSortKey[] = "kZORLAT_AutoSortStr";

// What the host can draw with: a stored value outside it would break every frame's label and be
// written back at quit, so it is dropped for the default.
bool IsLocation(AIReal value) { return std::isfinite(value); }
bool IsFontSize(AIReal value) { return value >= kATEMinFontSize && value <= kATEMaxFontSize; }

void LoadReal(const AIPreferenceSuite& suite, const char* key, AIReal& field,
              bool (*usable)(AIReal)) {
    AIReal value = field;
    if (suite.GetRealPreference(kPrefix, key, &value) == kNoErr && usable(value)) field = value;
}

// Whether the host reads the bytes as whole characters of the platform code page and gives the
// same bytes back: a text ending inside a character does not.
bool IsWholeText(const std::string& text) {
    try {
        return UnicodeText::FromPlatform(text).ToPlatform() == text;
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

void LoadString(const AIPreferenceSuite& suite, const char* key, std::string& field) {
    char buffer[LayoutPreferences::kMaxStringBytes + 1] = {};
    std::memcpy(buffer, field.data(), std::min(field.size(), LayoutPreferences::kMaxStringBytes));
    if (suite.GetStringPreference(kPrefix, key, buffer, sizeof buffer) == kNoErr) {
        buffer[sizeof buffer - 1] = '\0';  // whatever the host wrote, the text ends in the buffer
        field.assign(buffer, std::strlen(buffer));
        if (field.size() == LayoutPreferences::kMaxStringBytes) DropBrokenLastCharacter(field);
    }
}

void LoadInteger(const AIPreferenceSuite& suite, const char* key, int32_t& field) {
    int32_t value = field;
    if (suite.GetIntegerPreference(kPrefix, key, &value) == kNoErr) field = value;
}

void LoadBoolean(const AIPreferenceSuite& suite, const char* key, AIBoolean& field) {
    AIBoolean value = field;
    if (suite.GetBooleanPreference(kPrefix, key, &value) == kNoErr) field = value;
}

}  // namespace

LayoutPreferences::LayoutPreferences() {
    MakeCurrent();
    Load();
}

LayoutPreferences::~LayoutPreferences() {
    if (gCurrentPreferences == this) gCurrentPreferences = nullptr;
}

void LayoutPreferences::MakeCurrent() { gCurrentPreferences = this; }

void LayoutPreferences::Load() {
    const AIPreferenceSuite* suite = sAIPreference();
    if (!suite) return;
    LoadReal(*suite, kSubLocationXKey, subLocationX, IsLocation);
    LoadReal(*suite, kSubLocationYKey, subLocationY, IsLocation);
    LoadString(*suite, kSubFontNameKey, subFontName);
    LoadReal(*suite, kSubFontSizeKey, subFontSize, IsFontSize);
    LoadReal(*suite, kDefLocationXKey, defLocationX, IsLocation);
    LoadReal(*suite, kDefLocationYKey, defLocationY, IsLocation);
    LoadString(*suite, kDefFontNameKey, defFontName);
    LoadReal(*suite, kDefFontSizeKey, defFontSize, IsFontSize);
    LoadString(*suite, kDefTextKey, defText);
    LoadInteger(*suite, kPrecisionKey, precision);
    LoadBoolean(*suite, kAutoSortKey, autoSort);
}

namespace {
// Shut-down goes on whatever the host answers, and every key is tried: one refused write must not
// keep the others from being saved.
constexpr char kWriteBack[] = "a preference the host refuses keeps its stored value";
}  // namespace

void LayoutPreferences::WriteBackAndRelease() {
    if (released_) return;
    released_ = true;
    if (const AIPreferenceSuite* suite = sAIPreference()) {
        ai::BestEffort(suite->PutRealPreference(kPrefix, kSubLocationXKey, subLocationX),
                       kWriteBack);
        ai::BestEffort(suite->PutRealPreference(kPrefix, kSubLocationYKey, subLocationY),
                       kWriteBack);
        ai::BestEffort(suite->PutStringPreference(kPrefix, kSubFontNameKey, subFontName.c_str()),
                       kWriteBack);
        ai::BestEffort(suite->PutRealPreference(kPrefix, kSubFontSizeKey, subFontSize), kWriteBack);
        ai::BestEffort(suite->PutRealPreference(kPrefix, kDefLocationXKey, defLocationX),
                       kWriteBack);
        ai::BestEffort(suite->PutRealPreference(kPrefix, kDefLocationYKey, defLocationY),
                       kWriteBack);
        ai::BestEffort(suite->PutStringPreference(kPrefix, kDefFontNameKey, defFontName.c_str()),
                       kWriteBack);
        ai::BestEffort(suite->PutRealPreference(kPrefix, kDefFontSizeKey, defFontSize), kWriteBack);
        ai::BestEffort(suite->PutStringPreference(kPrefix, kDefTextKey, defText.c_str()),
                       kWriteBack);
        ai::BestEffort(suite->PutIntegerPreference(kPrefix, kPrecisionKey, precision), kWriteBack);
        ai::BestEffort(suite->PutBooleanPreference(kPrefix, kAutoSortKey, autoSort), kWriteBack);
    }
    if (gCurrentPreferences == this) gCurrentPreferences = nullptr;
    for (std::string* text : {&subFontName, &defFontName, &defText}) std::string().swap(*text);
}
