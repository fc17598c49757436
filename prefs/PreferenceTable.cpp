/*
 * Ties each setting's key to its field, default and check in one constant table, and fills a
 * record from it. LayoutPreferences calls SetDefaults before it walks PreferenceRows to load, so a
 * value that cannot be read or fails its check leaves the default standing.
 */
#include "prefs/PreferenceTable.h"

#include <cmath>

#include "ATECharFeaturesSuite.h"
#include "prefs/LayoutPreferences.h"

namespace zorlat::prefs {

namespace {

// What the host can draw with: a stored value outside it would break every frame's label and be
// written back at quit, so it is dropped for the default.
bool IsLocation(AIReal value) { return std::isfinite(value); }
// Both bounds are allowed; a NaN fails either comparison and so is refused without a separate
// test.
bool IsFontSize(AIReal value) { return value >= kATEMinFontSize && value <= kATEMaxFontSize; }

using P = PreferenceValues;
using L = LayoutPreferences;

// The last number is independent of row order: sublocx is loaded first but stands at 2 in the
// message, while subfontsize stands at 0. The positions must stay unique.
const PreferenceRow kRows[] = {
    {"kZORLAT_SubLocationXStr", "sublocx", &P::subLocationX, false, L::kDefaultSubLocationX,
     IsLocation, 2},
    {"kZORLAT_SubLocationYStr", "sublocy", &P::subLocationY, false, L::kDefaultSubLocationY,
     IsLocation, 3},
    {"kZORLAT_SubFontNameStr", "subfontname", &P::subFontName, false, L::kDefaultSubFontName,
     nullptr, 1},
    {"kZORLAT_SubFontSizeStr", "subfontsize", &P::subFontSize, false, L::kDefaultSubFontSize,
     IsFontSize, 0},
    {"kZORLAT_DefLocationXStr", "labellocx", &P::defLocationX, false, L::kDefaultDefLocationX,
     IsLocation, 6},
    {"kZORLAT_DefLocationYStr", "labellocy", &P::defLocationY, false, L::kDefaultDefLocationY,
     IsLocation, 7},
    {"kZORLAT_DefFontNameStr", "labelfontname", &P::defFontName, false, L::kDefaultDefFontName,
     nullptr, 5},
    {"kZORLAT_DefFontSizeStr", "labelfontsize", &P::defFontSize, false, L::kDefaultDefFontSize,
     IsFontSize, 4},
    {"kZORLAT_DefTextStr", "defaulttext", &P::defText, false, L::kDefaultDefText, nullptr, 8},
    {"kZORLAT_PrecisionStr", "precision", &P::precision, false, L::kDefaultPrecision, nullptr, 9},
    {"kZORLAT_AutoSortStr", "autosort", &P::autoSort, true, L::kDefaultAutoSort, nullptr, 10},
};

// Merges the lambdas' call operators into one object, so std::visit picks the lambda by the
// field's type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The span views a static array, so callers may keep it.
std::span<const PreferenceRow> PreferenceRows() { return kRows; }

void SetDefaults(PreferenceValues& values) {
    for (const PreferenceRow& row : kRows) {
        // The field's type decides which fallback alternative is read; a row where they disagree
        // throws std::bad_variant_access. For precision the int32_t lambda runs and stores 0.
        std::visit(
            Overloaded{
                [&](AIReal P::*field) { values.*field = std::get<AIReal>(row.fallback); },
                [&](std::string P::*field) { values.*field = std::get<const char*>(row.fallback); },
                [&](int32_t P::*field) { values.*field = std::get<int32_t>(row.fallback); },
            },
            row.field);
    }
}

}  // namespace zorlat::prefs
