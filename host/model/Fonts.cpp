/*
 * Maps font names to 1-based ids, starting from a fixed list and adding an entry for each unknown
 * name that is allowed a substitute.
 */
#include "Fonts.h"

#include <array>

namespace host::model {
namespace {

// kSubstituteFont has to stay in this list, since Find looks it up with at() for an empty name.
constexpr std::array<std::string_view, 9> kInstalledFonts = {
    "ArialMT",           "Arial-BoldMT",      "MyriadPro-Regular",
    "MyriadPro-Bold",    "KozGoPr6N-Regular", "KozMinPr6N-Regular",
    "TimesNewRomanPSMT", "CourierNewPSMT",    "MS-Gothic",
};

}  // namespace

FontTable::FontTable() {
    for (std::string_view name : kInstalledFonts) {
        fonts_.push_back(FontInfo{std::string(name), false, std::string(name)});
        // The size is read after the push, so the first font gets id 1.
        byName_.emplace(std::string(name), static_cast<FontId>(fonts_.size()));
    }
}

// With nine installed fonts, the first unknown name accepted gets id 10, and asking again finds it
// in byName_.
Result<FontId> FontTable::Find(std::string_view postScriptName, bool allowSubstitute) {
    const std::string name(postScriptName);
    if (auto found = byName_.find(name); found != byName_.end()) {
        // An earlier substitution doesn't make a font installed: a strict caller still gets
        // kNotFound.
        if (fonts_[found->second - 1].substituted && !allowSubstitute) return Status::kNotFound;
        return found->second;
    }
    if (!allowSubstitute) return Status::kNotFound;
    // No name to remember: the text is simply drawn in the substitute.
    if (name.empty()) return byName_.at(std::string(kSubstituteFont));
    fonts_.push_back(FontInfo{name, true, std::string(kSubstituteFont)});
    const auto id = static_cast<FontId>(fonts_.size());
    byName_.emplace(name, id);
    return id;
}

const FontInfo* FontTable::Info(FontId id) const {
    return id >= 1 && id <= fonts_.size() ? &fonts_[id - 1] : nullptr;
}

FontTable& InstalledFonts() {
    static FontTable table;
    return table;
}

}  // namespace host::model
