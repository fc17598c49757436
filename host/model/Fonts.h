// The fonts the stand-in host has "installed", found by PostScript name.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Status.h"

namespace host::model {

// Index into a font table, 1-based so that 0 can mean "no font" across a C interface.
using FontId = uint32_t;

struct FontInfo {
    std::string postScriptName;  // the name asked for
    bool substituted = false;    // not installed: drawn with the substitute
    std::string drawnWith;       // the installed font that actually draws it
};

class FontTable {
  public:
    // The installed fonts are kInstalledFonts; unknown names are drawn with kSubstituteFont.
    FontTable();

    // An installed font by exact (case-sensitive) name. An unknown name gives kNotFound, or, when
    // substitution is allowed, an entry of its own that records the substitution; asking again
    // for the same name gives the same id. An empty name is not a font: kNotFound, or with
    // substitution the substitute font itself.
    Result<FontId> Find(std::string_view postScriptName, bool allowSubstitute);
    // Null for an id this table never gave out.
    const FontInfo* Info(FontId id) const;
    size_t size() const { return fonts_.size(); }

    static constexpr std::string_view kSubstituteFont = "MyriadPro-Regular";

  private:
    std::deque<FontInfo> fonts_;  // deque: Info() pointers stay valid as the table grows
    std::unordered_map<std::string, FontId> byName_;
};

// The process's font table, shared by every document (fonts belong to the application).
FontTable& InstalledFonts();

}  // namespace host::model
