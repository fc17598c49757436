#include "ui/PanelMessages.h"

#include <span>
#include <type_traits>
#include <variant>

#include "prefs/PreferenceTable.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/ExtensionMarkup.h"

namespace zorlat::panel {

using markup::AppendCloseTag;
using markup::AppendElement;
using markup::AppendOpenTag;

namespace {
// No value writes no element, which is not the same as false: false is still sent as a flag.
void AppendVisibility(std::string& out, std::optional<bool> layerVisible) {
    if (layerVisible) AppendElement(out, kVisibleElement, markup::FormatFlag(*layerVisible));
}
}  // namespace

std::string EventType(std::string_view name) {
    std::string type = kPanelEventPrefix;
    type += name;
    return type;
}

std::string BuildItemMessage(int32_t index, std::string_view frameId, std::string_view x,
                             std::string_view y, std::string_view width, std::string_view height,
                             std::optional<bool> layerVisible) {
    std::string out;
    AppendOpenTag(out, markup::kPayloadElement);
    AppendElement(out, kItemElement, markup::FormatInteger(index));
    AppendElement(out, kIdElement, frameId);
    AppendElement(out, kLocXElement, x);
    AppendElement(out, kLocYElement, y);
    AppendElement(out, kWidthElement, width);
    AppendElement(out, kHeightElement, height);
    AppendVisibility(out, layerVisible);
    AppendCloseTag(out, markup::kPayloadElement);
    return out;
}

std::string BuildNoSelectionMessage(std::string_view zeroText, std::optional<bool> layerVisible) {
    return BuildItemMessage(kNoFrameIndex, "", zeroText, zeroText, zeroText, zeroText,
                            layerVisible);
}

std::string BuildClearMessage() {
    std::string out;
    AppendOpenTag(out, markup::kPayloadElement);
    AppendVisibility(out, false);
    AppendCloseTag(out, markup::kPayloadElement);
    return out;
}

AddMessageHalves::AddMessageHalves() {
    AppendOpenTag(opening, markup::kPayloadElement);
    AppendOpenTag(opening, kFrameElement);
    auto close = [](std::string& out, std::optional<bool> layerVisible) {
        AppendCloseTag(out, kFrameElement);
        AppendVisibility(out, layerVisible);
        AppendCloseTag(out, markup::kPayloadElement);
    };
    close(closingVisible, true);
    close(closingHidden, false);
    close(closingWithoutVisibility, std::nullopt);
}

// The reference points at a member, so it is good only while this object lives.
const std::string& AddMessageHalves::Closing(std::optional<bool> layerVisible) const {
    if (!layerVisible) return closingWithoutVisibility;
    return *layerVisible ? closingVisible : closingHidden;
}

std::string BuildPreferencesMessage(const PreferenceSnapshot& p) {
    using markup::FormatInteger;
    using markup::FormatStreamReal;
    std::string out;
    AppendOpenTag(out, markup::kPayloadElement);
    const std::span<const prefs::PreferenceRow> rows = prefs::PreferenceRows();
    for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
        for (const prefs::PreferenceRow& row : rows) {
            if (row.messagePosition != position) continue;
            // Numbers as stream reals and integers, the flag as 0 or 1, texts as they are.
            std::visit(
                [&](auto PreferenceValues::*field) {
                    const auto& value = p.*field;
                    using Value = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<Value, AIReal>)
                        AppendElement(out, row.element, FormatStreamReal(value));
                    else if constexpr (std::is_same_v<Value, std::string>)
                        AppendElement(out, row.element, value);
                    else
                        AppendElement(out, row.element,
                                      FormatInteger(row.flag ? (value != 0 ? 1 : 0) : value));
                },
                row.field);
        }
    }
    AppendCloseTag(out, markup::kPayloadElement);
    return out;
}

std::u16string ReadValue(std::u16string_view payload, std::string_view name) {
    std::optional<std::u16string_view> value = markup::ExtractElement(payload, name);
    if (!value) return {};
    // The view points into the payload, so it is copied before decoding. A value with two escaped
    // ampersands keeps the second one escaped.
    return markup::DecodeFirstAmpersand(std::u16string(*value));
}

std::optional<bool> ReadHideRequest(std::u16string_view payload) {
    // An absent element reads as empty text, which is neither word, so it gives nothing and not
    // false.
    return markup::ReadBoolean(ReadValue(payload, kHideElement));
}

PanelPayload::PanelPayload(const char* data) {
    // The text is converted once and kept, so data need not outlive the constructor.
    if (data) text_ = UnicodeText::FromPlatform(data).ToUtf16();
}

}  // namespace zorlat::panel
