#include "PanelMirror.h"

#include <algorithm>
#include <numeric>
#include <regex>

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

std::string SummaryFrameId(const std::string& summary) {
    static const std::regex kSummary(
        R"re(([\s\S]*): \(([^,()]*),([^,()]*)\) - \(([^,()]*),([^,()]*)\))re");
    std::smatch match;
    if (!std::regex_match(summary, match, kSummary)) return summary;
    return match[1].str();
}

int CompareFrameIds(const std::string& a, const std::string& b) {
    auto numeric = [](const std::string& id) {
        return !id.empty() &&
               std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool aNumeric = numeric(a);
    const bool bNumeric = numeric(b);
    if (aNumeric != bNumeric) return aNumeric ? -1 : 1;
    if (aNumeric) {
        // By value, for digits of any length: without leading zeros, the longer is larger.
        const std::string_view aDigits =
            std::string_view(a).substr(std::min(a.find_first_not_of('0'), a.size()));
        const std::string_view bDigits =
            std::string_view(b).substr(std::min(b.find_first_not_of('0'), b.size()));
        if (aDigits.size() != bDigits.size()) return aDigits.size() < bDigits.size() ? -1 : 1;
        if (const int order = aDigits.compare(bDigits)) return order < 0 ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void PanelMirror::ClearPanel() {
    rows_.clear();
    item_.reset();
    preferences_.reset();
}

std::vector<std::string> PanelMirror::shownRows() const {
    const std::optional<std::string> autosort =
        preferences_ ? FindElement(*preferences_, kAutoSortElement) : std::nullopt;
    if (autosort != "1") return rows_;
    std::vector<std::string> ids;
    for (const std::string& row : rows_) ids.push_back(SummaryFrameId(row));
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return CompareFrameIds(ids[a], ids[b]) < 0; });
    std::vector<std::string> shown;
    shown.reserve(order.size());
    for (size_t index : order) shown.push_back(rows_[index]);
    return shown;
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
