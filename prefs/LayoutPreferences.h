// The plug-in's eleven settings, kept in the host's preferences under the prefix "ZORLAT":
// loaded once at start-up, read by everyone through gCurrentPreferences, written back at
// every shut-down. Locations and sizes are in points. A stored location that is not a finite
// number, or a font size the text engine does not take, is loaded as its default; a font name is
// taken as stored, since the font lookup substitutes for one the host does not have.
#pragma once

#include <cstdint>
#include <string>

#include "AITypes.h"
#include "prefs/PreferenceValues.h"

class LayoutPreferences : public PreferenceValues {
  public:
    static constexpr AIReal kDefaultSubLocationX = 6.0;
    static constexpr AIReal kDefaultSubLocationY = -6.0;
    static constexpr const char* kDefaultSubFontName = "ArialMT";
    static constexpr AIReal kDefaultSubFontSize = 7.0;
    static constexpr AIReal kDefaultDefLocationX = 20.0;
    static constexpr AIReal kDefaultDefLocationY = -4.0;
    static constexpr const char* kDefaultDefFontName = "ArialMT";
    static constexpr AIReal kDefaultDefFontSize = 10.0;
    static constexpr const char* kDefaultDefText = "Default Text";
    static constexpr int32_t kDefaultPrecision = 0;
    static constexpr AIBoolean kDefaultAutoSort = 1;
    // A stored string is taken up to this many bytes, less a character the limit cut in two.
    static constexpr size_t kMaxStringBytes = 1023;

    // Starts from the defaults, becomes the current preferences, then loads the stored values.
    LayoutPreferences();
    ~LayoutPreferences();
    LayoutPreferences(const LayoutPreferences&) = delete;
    LayoutPreferences& operator=(const LayoutPreferences&) = delete;

    // Stores every value under its key (when the preference suite is held; failures ignored),
    // stops being the current preferences and releases the strings. Only the first call does
    // anything: a released record has nothing left to store.
    void WriteBackAndRelease();
    // Publishes this record again (after the library's data was reloaded).
    void MakeCurrent();

  private:
    void Load();

    bool released_ = false;
};

// The live record, or null before start-up and after shut-down. Readers copy what they need.
extern LayoutPreferences* gCurrentPreferences;
