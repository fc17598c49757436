#include "PanelMirror.h"

#include "PluginTexts.h"

namespace host::program {

namespace {

constexpr std::string_view kPayloadOpen = "<payload>";

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

PayloadElements ReadPayloadElements(std::string_view payload) {
    PayloadElements elements;
    size_t at = payload.find(kPayloadOpen);
    if (at == std::string_view::npos) return elements;
    at += kPayloadOpen.size();
    while (at < payload.size() && payload[at] == '<' && at + 1 < payload.size() &&
           payload[at + 1] != '/') {
        size_t nameEnd = at + 1;
        while (nameEnd < payload.size() && IsNameCharacter(payload[nameEnd])) ++nameEnd;
        if (nameEnd == at + 1 || nameEnd >= payload.size() || payload[nameEnd] != '>') break;
        const std::string name(payload.substr(at + 1, nameEnd - at - 1));
        const std::string close = "</" + name + ">";
        const size_t valueStart = nameEnd + 1;
        const size_t closeAt = payload.find(close, valueStart);
        if (closeAt == std::string_view::npos) break;
        elements.emplace_back(name, std::string(payload.substr(valueStart, closeAt - valueStart)));
        at = closeAt + close.size();
    }
    return elements;
}

std::optional<std::string> FindElement(const PayloadElements& elements, std::string_view name) {
    for (const auto& [elementName, value] : elements)
        if (elementName == name) return value;
    return std::nullopt;
}

void PanelMirror::Take(const ExtensionRuntime::SentEvent& event) {
    if (!event.type) return;
    const std::string& type = *event.type;
    const std::string_view data = event.data ? std::string_view(*event.data) : std::string_view();
    const auto is = [&](std::string_view prefix, std::string_view name) {
        return type.size() == prefix.size() + name.size() && type.starts_with(prefix) &&
               type.ends_with(name);
    };
    if (is(kPanelEventPrefix, kClearListEvent)) {
        rows_.clear();
    } else if (is(kPanelEventPrefix, kAddFrameEvent)) {
        rows_.push_back(FindElement(ReadPayloadElements(data), kFrameRowElement).value_or(""));
    } else if (is(kPanelEventPrefix, kUpdatePanelEvent)) {
        item_ = ReadPayloadElements(data);
    } else if (is(kPanelEventPrefix, kUpdatePreferencesEvent)) {
        preferences_ = ReadPayloadElements(data);
    } else if (is(kDialogEventPrefix, kDialogRequestEvent)) {
        sizeRequest_ = ReadPayloadElements(data);
    }
}

}  // namespace host::program
