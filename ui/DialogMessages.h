// The size dialog's wire format: its event names, element names, the size request the plug-in
// sends and the reading of the dialog's answer. Dialog payloads are read as bytes, with no
// entity decoding.
#pragma once

#include <string>
#include <string_view>

namespace zorlat::dialog {

// Event names, behind the dialog event prefix.
inline constexpr char kDialogReady[] = "ZorlatDialogReady";
inline constexpr char kGetParamsRequest[] = "ZorlatDialogGetParamsReq";
inline constexpr char kGetParamsResponse[] = "ZorlatDialogGetParamsResp";

// The full event type: dialog event prefix and name.
std::string EventType(std::string_view name);

inline constexpr char kDefaultElement[] = "default";  // wraps the preset in the size request
inline constexpr char kWidthElement[] = "width";
inline constexpr char kHeightElement[] = "height";
inline constexpr char kCancelledElement[] = "cancelled";

// The size request: the preset height, then width, as host real texts inside "default".
std::string BuildSizeRequest(std::string_view heightText, std::string_view widthText);

// The dialog's answer as texts, for the host's text-to-real conversion. An absent element
// (a tag missing or the two out of order) reads as empty text.
struct SizeResponse {
    std::string widthText;
    std::string heightText;
    // Exactly "true"; any other value, empty or absent included, means the values are to be used.
    bool cancelled = false;
};
// A null data pointer reads as an empty payload.
SizeResponse ReadSizeResponse(const char* data);

}  // namespace zorlat::dialog
