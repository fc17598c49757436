#include "PanelMirror.h"

#include <algorithm>
#include <numeric>

#include "PluginTexts.h"
#include "TextForOutput.h"
#include "core/Utf.h"

namespace host::program {

namespace {

constexpr std::string_view kPayloadOpen = "<payload>";

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The wide parameter serves both UTF-8 bytes and UTF-16 units; a non-ASCII value stays outside the
// range after conversion.
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The code points String.prototype.trim takes off both ends (white space and line breaks), as
// UTF-8.
constexpr std::string_view kJavaScriptSpaces[] = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    "\xEF\xBB\xBF"};

std::string_view TrimLikeJavaScript(std::string_view text) {
    // Passes repeat until one removes nothing, because the spaces are tried in a fixed order. For
    // a space, a tab and then 7, the first pass tries the tab too early and takes only the space;
    // the second takes the tab.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view space : kJavaScriptSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A text as the page holds it: a JavaScript string, whose order is that of UTF-16 code units.
std::u16string PageString(std::string_view bytes) {
    return Utf8ToUtf16(ValidUtf8(bytes)).value_or(std::u16string());
}

int CompareDecodedIds(std::u16string_view a, std::u16string_view b) {
    const auto numeric = [](std::u16string_view id) {
        // The empty test matters: all_of is true for an empty range, and an empty ID would
        // otherwise count as a number.
        return !id.empty() && std::all_of(id.begin(), id.end(), IsDigit);
    };
    const bool aNumeric = numeric(a);
    const bool bNumeric = numeric(b);
    if (aNumeric != bNumeric) return aNumeric ? -1 : 1;
    if (aNumeric) {
        // By value, for digits of any length (the page uses BigInt): without leading zeros,
        // the longer is larger.
        const std::u16string_view aDigits = a.substr(std::min(a.find_first_not_of(u'0'), a.size()));
        // For an ID of zeros alone the search gives npos, which substr would throw on; the min
        // turns it into the size, leaving an empty text that is shorter than any other number.
        const std::u16string_view bDigits = b.substr(std::min(b.find_first_not_of(u'0'), b.size()));
        if (aDigits.size() != bDigits.size()) return aDigits.size() < bDigits.size() ? -1 : 1;
        // At equal length the order of the digits is the order of the values. So 9 comes before 10
        // by length, and 19 before 20 here.
        if (const int order = aDigits.compare(bDigits)) return order < 0 ? -1 : 1;
    }
    // Reached by two texts, or by two numbers of equal value: 007 then comes before 7. The result
    // is zero only for identical strings.
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

PayloadElements ReadInOrder(std::string_view payload, std::span<const std::string_view> names) {
    PayloadElements elements;
    size_t at = payload.find(kPayloadOpen);
    if (at == std::string_view::npos) return elements;
    at += kPayloadOpen.size();
    const auto opens = [&](std::string_view name, size_t where) {
        const std::string_view rest = payload.substr(where);
        return rest.size() > name.size() + 1 && rest[0] == '<' &&
               rest.substr(1, name.size()) == name && rest[name.size() + 1] == '>';
    };
    size_t next = 0;
    while (next < names.size()) {
        size_t index = next;
        while (index < names.size() && !opens(names[index], at)) ++index;
        if (index == names.size()) break;
        const std::string close = "</" + std::string(names[index]) + ">";
        const size_t valueStart = at + names[index].size() + 2;
        size_t end = payload.find(close, valueStart);
        for (; end != std::string_view::npos; end = payload.find(close, end + 1)) {
            const size_t after = end + close.size();
            if (payload.substr(after).starts_with("</payload>")) break;
            bool laterOpens = false;
            for (size_t later = index + 1; later < names.size() && !laterOpens; ++later)
                laterOpens = opens(names[later], after);
            if (laterOpens) break;
        }
        if (end == std::string_view::npos) break;
        elements.emplace_back(names[index], payload.substr(valueStart, end - valueStart));
        at = end + close.size();
        next = index + 1;
    }
    return elements;
}

std::span<const std::string_view> PanelMessageElements(std::string_view eventName) {
    static constexpr std::string_view kItem[] = {kItemElement,   kIdElement,    kLocXElement,
                                                 kLocYElement,   kWidthElement, kHeightElement,
                                                 kVisibleElement};
    static constexpr std::string_view kClear[] = {kVisibleElement};
    static constexpr std::string_view kAdd[] = {kFrameRowElement, kVisibleElement};
    static constexpr std::string_view kPreferences[] = {
        "subfontsize", "subfontname", "sublocx",     "sublocy",   "labelfontsize", "labelfontname",
        "labellocx",   "labellocy",   "defaulttext", "precision", kAutoSortElement};
    if (eventName == kUpdatePanelEvent) return kItem;
    if (eventName == kClearListEvent) return kClear;
    if (eventName == kAddFrameEvent) return kAdd;
    if (eventName == kUpdatePreferencesEvent) return kPreferences;
    return {};
}

PayloadElements ReadPayloadElements(std::string_view payload) {
    PayloadElements elements;
    size_t at = payload.find(kPayloadOpen);
    if (at == std::string_view::npos) return elements;
    at += kPayloadOpen.size();
    // The close tag of the payload ends the loop, and so does white space between elements, since
    // the next character must be an open bracket.
    while (at < payload.size() && payload[at] == '<' && at + 1 < payload.size() &&
           payload[at + 1] != '/') {
        size_t nameEnd = at + 1;
        while (nameEnd < payload.size() && IsNameCharacter(payload[nameEnd])) ++nameEnd;
        // The name must be followed directly by the closing bracket, so a tag with attributes ends
        // the reading, with the elements found so far kept.
        if (nameEnd == at + 1 || nameEnd >= payload.size() || payload[nameEnd] != '>') break;
        const std::string name(payload.substr(at + 1, nameEnd - at - 1));
        const std::string close = "</" + name + ">";
        const size_t valueStart = nameEnd + 1;
        // For <a><a>1</a></a> the value is <a>1, and the leftover close tag then ends the loop.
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

std::optional<bool> ReadAutoSort(std::string_view payload) {
    const std::optional<std::string> value = FindElement(
        ReadInOrder(payload, PanelMessageElements(kUpdatePreferencesEvent)), kAutoSortElement);
    if (!value) return std::nullopt;
    const std::string_view number = TrimLikeJavaScript(*value);
    const bool negative = number.starts_with('-');
    const std::string_view digits = number.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    // The page compares the parsed integer with 1: "01" is 1, "-1" is not.
    return !negative &&
           digits.substr(std::min(digits.find_first_not_of('0'), digits.size())) == "1";
}

// The page's pattern /^([\s\S]*): \(([^,()]*),([^,()]*)\) - \(([^,()]*),([^,()]*)\)$/, read
// from the end: the four numbers hold none of ",()", so the parts can stand in one place only.
std::string SummaryFrameId(const std::string& summary) {
    // For "A: (1,2): (10,20) - (30,40)" the steps strip 40, 30, 20 and 10 with the punctuation
    // before them, leaving "A: (1,2)", though the ID itself looks like part of the pattern.
    std::string_view rest = summary;
    const auto take = [&](std::string_view literal) {
        if (!rest.ends_with(literal)) return false;
        rest.remove_suffix(literal.size());
        return true;
    };
    const auto skipNumber = [&] {
        const size_t delimiter = rest.find_last_of(",()");
        // The delimiter stays in place for the next take to check. Without one nothing is left, so
        // that take fails.
        rest = rest.substr(0, delimiter == std::string_view::npos ? 0 : delimiter + 1);
    };
    bool matched = take(")");
    for (std::string_view before : {",", ") - (", ",", ": ("}) {
        if (!matched) break;
        skipNumber();
        matched = take(before);
    }
    // After a failed match rest has already been cut short, so the untouched summary is returned.
    return matched ? std::string(rest) : summary;
}

int CompareFrameIds(const std::string& a, const std::string& b) {
    return CompareDecodedIds(PageString(a), PageString(b));
}

void PanelMirror::ClearPanel() {
    rows_.clear();
    autoSort_ = false;
    item_.reset();
    preferences_.reset();
}

std::vector<std::string> PanelMirror::shownRows() const {
    if (!autoSort_) return rows_;
    std::vector<std::u16string> ids;
    ids.reserve(rows_.size());
    // The IDs are decoded once per row, not in each comparison, and keep the rows' positions.
    for (const std::string& row : rows_) ids.push_back(PageString(SummaryFrameId(row)));
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Indexes are sorted, not rows, so that ids and rows_ stay in step. The stable sort keeps rows
    // with identical IDs in their arrival order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return CompareDecodedIds(ids[a], ids[b]) < 0; });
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
        if (std::optional<std::string> row = FindElement(
                ReadInOrder(data, PanelMessageElements(kAddFrameEvent)), kFrameRowElement))
            rows_.push_back(std::move(*row));
    } else if (is(kPanelEventPrefix, kUpdatePanelEvent)) {
        item_ = ReadInOrder(data, PanelMessageElements(kUpdatePanelEvent));
    } else if (is(kPanelEventPrefix, kUpdatePreferencesEvent)) {
        preferences_ = ReadInOrder(data, PanelMessageElements(kUpdatePreferencesEvent));
        if (const std::optional<bool> autoSort = ReadAutoSort(data)) autoSort_ = *autoSort;
    } else if (is(kDialogEventPrefix, kDialogRequestEvent)) {
        sizeRequest_ = ReadPayloadElements(data);
    }
}

}  // namespace host::program
