// The eleven preference values as plain data: the record holds them, and a copy of them is what
// the panel's preferences message carries. Locations and sizes are in points.
#pragma once

#include <cstdint>
#include <string>

#include "AITypes.h"

struct PreferenceValues {
    // The label of every frame: offset of its anchor from the frame's left edge, font, size.
    AIReal subLocationX = 0;
    AIReal subLocationY = 0;
    std::string subFontName;  // PostScript name
    AIReal subFontSize = 0;
    // Read only by the panel.
    AIReal defLocationX = 0;
    AIReal defLocationY = 0;
    std::string defFontName;
    AIReal defFontSize = 0;
    std::string defText;
    int32_t precision = 0;
    AIBoolean autoSort = 0;
};
