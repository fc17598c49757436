// What the plug-in sends a panel that reports ready, byte for byte, as the panel's payloads: the
// preferences (the defaults), the clear message, one add per frame, and the selected frame or
// no selection. Shared by the test of the plug-in's classes in-process (tests/panel) and the
// one through the loaded library (tests/end_to_end), so the two expect the same bytes.
#pragma once

#include <string>

namespace panel_ready {

inline const std::string kDefaultPreferences =
    "<payload><subfontsize>7</subfontsize><subfontname>ArialMT</subfontname><sublocx>6</sublocx>"
    "<sublocy>-6</sublocy><labelfontsize>10</labelfontsize><labelfontname>ArialMT"
    "</labelfontname><labellocx>20</labellocx><labellocy>-4</labellocy><defaulttext>Default Text"
    "</defaulttext><precision>0</precision><autosort>1</autosort></payload>";

// The clear message, the same whatever the frame layer is: the adds that follow say what it is.
inline const std::string kClear = "<payload><visible>0</visible></payload>";

// visible is "1" or "0", the frame layer's visibility.
inline std::string Add(const std::string& summary, const std::string& visible) {
    return "<payload><zorlat>" + summary + "</zorlat><visible>" + visible + "</visible></payload>";
}

// The selected frame: its list position, ID, left, top, width and height as the plug-in writes
// them.
inline std::string Item(const std::string& item, const std::string& id, const std::string& x,
                        const std::string& y, const std::string& width, const std::string& height,
                        const std::string& visible) {
    return "<payload><item>" + item + "</item><ID>" + id + "</ID><locx>" + x + "</locx><locy>" + y +
           "</locy><width>" + width + "</width><height>" + height + "</height><visible>" + visible +
           "</visible></payload>";
}

inline std::string NoFrame(const std::string& visible) {
    return Item("-1", "", "0", "0", "0", "0", visible);
}

}  // namespace panel_ready
