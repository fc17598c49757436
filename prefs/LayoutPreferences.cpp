#include "LayoutPreferences.h"

#include <algorithm>
#include <cstring>

#include "SuitePointers.h"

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

void LoadReal(const AIPreferenceSuite& suite, const char* key, AIReal& field) {
    AIReal value = field;
    if (suite.GetRealPreference(kPrefix, key, &value) == kNoErr) field = value;
}

void LoadString(const AIPreferenceSuite& suite, const char* key, std::string& field) {
    char buffer[LayoutPreferences::kMaxStringBytes + 1] = {};
    std::memcpy(buffer, field.data(), std::min(field.size(), LayoutPreferences::kMaxStringBytes));
    if (suite.GetStringPreference(kPrefix, key, buffer, sizeof buffer) == kNoErr) {
        buffer[sizeof buffer - 1] = '\0';  // whatever the host wrote, the text ends in the buffer
        field.assign(buffer, std::strlen(buffer));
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
    LoadReal(*suite, kSubLocationXKey, subLocationX);
    LoadReal(*suite, kSubLocationYKey, subLocationY);
    LoadString(*suite, kSubFontNameKey, subFontName);
    LoadReal(*suite, kSubFontSizeKey, subFontSize);
    LoadReal(*suite, kDefLocationXKey, defLocationX);
    LoadReal(*suite, kDefLocationYKey, defLocationY);
    LoadString(*suite, kDefFontNameKey, defFontName);
    LoadReal(*suite, kDefFontSizeKey, defFontSize);
    LoadString(*suite, kDefTextKey, defText);
    LoadInteger(*suite, kPrecisionKey, precision);
    LoadBoolean(*suite, kAutoSortKey, autoSort);
}

void LayoutPreferences::WriteBackAndRelease() {
    if (released_) return;
    released_ = true;
    if (const AIPreferenceSuite* suite = sAIPreference()) {
        suite->PutRealPreference(kPrefix, kSubLocationXKey, subLocationX);
        suite->PutRealPreference(kPrefix, kSubLocationYKey, subLocationY);
        suite->PutStringPreference(kPrefix, kSubFontNameKey, subFontName.c_str());
        suite->PutRealPreference(kPrefix, kSubFontSizeKey, subFontSize);
        suite->PutRealPreference(kPrefix, kDefLocationXKey, defLocationX);
        suite->PutRealPreference(kPrefix, kDefLocationYKey, defLocationY);
        suite->PutStringPreference(kPrefix, kDefFontNameKey, defFontName.c_str());
        suite->PutRealPreference(kPrefix, kDefFontSizeKey, defFontSize);
        suite->PutStringPreference(kPrefix, kDefTextKey, defText.c_str());
        suite->PutIntegerPreference(kPrefix, kPrecisionKey, precision);
        suite->PutBooleanPreference(kPrefix, kAutoSortKey, autoSort);
    }
    if (gCurrentPreferences == this) gCurrentPreferences = nullptr;
    for (std::string* text : {&subFontName, &defFontName, &defText}) std::string().swap(*text);
}
