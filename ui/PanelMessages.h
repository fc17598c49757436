// The panel's wire format: its event names, element names, every message the plug-in sends it
// and the reading of what it sends. Numbers that the host formats (host reals) arrive here as
// finished text, so these builders are pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hostcall/HostText.h"
#include "prefs/PreferenceValues.h"

namespace zorlat::panel {

// Event names, behind the panel event prefix. Case-sensitive; note the lower-case initial of
// the preferences message.
inline constexpr char kUpdateClicked[] = "ZorlatUpdateClicked";
inline constexpr char kHideAllClicked[] = "ZorlatHideAllClicked";
inline constexpr char kPanelReady[] = "ZorlatPanelReady";
inline constexpr char kItemSelect[] = "ZorlatItemSelect";
inline constexpr char kUpdatePanel[] = "ZorlatUpdatePanel";
inline constexpr char kClearList[] = "ZorlatClearZorlat";
inline constexpr char kAddFrame[] = "ZorlatAddZorlat";
inline constexpr char kUpdatePreferences[] = "zorlatUpdatePreferencesPanel";

// The full event type: panel event prefix and name.
std::string EventType(std::string_view name);

// Elements of the item payload and item message, in their order.
inline constexpr char kItemElement[] = "item";
inline constexpr char kIdElement[] = "ID";
inline constexpr char kLocXElement[] = "locx";
inline constexpr char kLocYElement[] = "locy";
inline constexpr char kWidthElement[] = "width";
inline constexpr char kHeightElement[] = "height";
inline constexpr char kVisibleElement[] = "visible";
inline constexpr char kFrameElement[] = "zorlat";
inline constexpr char kHideElement[] = "hide";

// The list index of the item message that means no frame.
inline constexpr int32_t kNoFrameIndex = -1;

// The item message for one frame: index, frame ID (text, unescaped) and X, Y, W, H as host real
// texts; the visibility piece only when the controller holds a frame collection.
std::string BuildItemMessage(int32_t index, std::string_view frameId, std::string_view x,
                             std::string_view y, std::string_view width, std::string_view height,
                             std::optional<bool> layerVisible);
// The item message meaning no frame: index -1, empty ID, the host real text of zero four times.
std::string BuildNoSelectionMessage(std::string_view zeroText, std::optional<bool> layerVisible);
// The clear message: its visibility flag is always 0, whatever the frame layer's state.
std::string BuildClearMessage();
// The add message for one frame's summary text, in two halves made once, for a sender of many
// rows that writes each summary in place: a row is the opening half, its summary and one
// closing half, appended whole.
struct AddMessageHalves {
    AddMessageHalves();
    const std::string& Closing(std::optional<bool> layerVisible) const;

    std::string opening;
    std::string closingVisible;
    std::string closingHidden;
    std::string closingWithoutVisibility;
};

// The preference values the preferences message carries: a copy of the record's values.
using PreferenceSnapshot = PreferenceValues;
// Numbers as stream reals and integers, texts unescaped; auto-sort written as 0 or 1.
std::string BuildPreferencesMessage(const PreferenceSnapshot& preferences);

// The value of an element of a panel payload (UTF-16): extracted, then the first "&amp;"
// decoded. An absent element (a tag missing or the two out of order) reads as empty, so it has
// the same answer as an empty element everywhere.
std::u16string ReadValue(std::u16string_view payload, std::string_view name);

// The "hide" value: true or false for exactly "true" or "false", nothing for anything else.
std::optional<bool> ReadHideRequest(std::u16string_view payload);

// An incoming panel payload, read from the platform encoding into UTF-16 as the host converts
// it. A null data pointer reads as an empty payload. Making the host string may throw ai::Error.
class PanelPayload {
  public:
    explicit PanelPayload(const char* data);
    const std::u16string& Text() const { return text_; }
    std::u16string Value(std::string_view name) const { return ReadValue(text_, name); }

  private:
    std::u16string text_;
};

}  // namespace zorlat::panel
