/*
 * Builds the size request for the dialog and takes the dialog's answer apart, both through the
 * shared tag helpers. Numbers stay texts in both directions.
 */
#include "ui/DialogMessages.h"

#include "ui/ExtensionConfiguration.h"
#include "ui/ExtensionMarkup.h"

namespace zorlat::dialog {

std::string EventType(std::string_view name) {
    std::string type = kDialogEventPrefix;
    type += name;
    return type;
}

std::string BuildSizeRequest(std::string_view heightText, std::string_view widthText) {
    std::string out;
    markup::AppendOpenTag(out, markup::kPayloadElement);
    markup::AppendOpenTag(out, kDefaultElement);
    markup::AppendElement(out, kHeightElement, heightText);
    markup::AppendElement(out, kWidthElement, widthText);
    markup::AppendCloseTag(out, kDefaultElement);
    markup::AppendCloseTag(out, markup::kPayloadElement);
    return out;
}

// The texts are copied out of the payload, so the response stays valid after data is gone.
SizeResponse ReadSizeResponse(const char* data) {
    const std::string_view payload = data ? std::string_view(data) : std::string_view();
    auto text = [&](std::string_view name) {
        return std::string(markup::ExtractElement(payload, name).value_or(std::string_view()));
    };
    SizeResponse response;
    response.widthText = text(kWidthElement);
    response.heightText = text(kHeightElement);
    // An absent element compares unequal to the text, so a missing tag reads as not cancelled.
    response.cancelled = markup::ExtractElement(payload, kCancelledElement) == "true";
    return response;
}

}  // namespace zorlat::dialog
