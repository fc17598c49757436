// What the plug-in has told its two extensions, as the extensions would show it: the panel's
// list built from its clear and add messages, the last item message, the last preferences
// message, and the dialog's last size request. The program plays the extensions, so it reads
// the plug-in's messages the way they do; it is given only what a loaded page received.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExtensionRuntime.h"

namespace host::program {

// The elements directly inside a payload's <payload> ... </payload>, in order: for each, its
// name and the text up to the first matching close tag (nested markup stays in the value).
// Reading stops at the first piece that is not an element; no entity is decoded.
using PayloadElements = std::vector<std::pair<std::string, std::string>>;
PayloadElements ReadPayloadElements(std::string_view payload);
// The elements of a message read one after another, in the order the message defines them, as
// the panel's page reads them (readInOrder in extensions/common/payload.js): each element starts
// where the one before it ended, and its value ends at the first close tag followed by the open
// tag of a later element or by "</payload>", so a text never stands for a later element. An
// element may be missing; reading stops at the first piece that is none of those still to come.
PayloadElements ReadInOrder(std::string_view payload, std::span<const std::string_view> names);
// The elements of each panel message, in the plug-in's order; empty for other event names.
std::span<const std::string_view> PanelMessageElements(std::string_view eventName);
// The value of the first element with that name, if there is one.
std::optional<std::string> FindElement(const PayloadElements& elements, std::string_view name);

// The page's autosort flag from a preferences message, read in order: nothing when the element
// is missing or not an integer once the ends are trimmed as JavaScript trims (the page keeps its
// setting); otherwise whether that integer is 1.
std::optional<bool> ReadAutoSort(std::string_view payload);

// The frame ID of a row's summary text "ID: (X,Y) - (W,H)", read from its end, since an ID may
// hold anything; the whole text when it has another shape.
std::string SummaryFrameId(const std::string& summary);
// The panel's sorted order: IDs of decimal digits first, by value, then the rest as text in the
// page's string order (UTF-16 code units). Negative, zero or positive, as a comparison.
int CompareFrameIds(const std::string& a, const std::string& b);

class PanelMirror {
  public:
    // Takes one event the plug-in dispatched; events not addressed to the extensions are ignored.
    void Take(const ExtensionRuntime::SentEvent& event);
    // The panel and the dialog are closed: what they showed goes.
    void Clear() { *this = PanelMirror(); }
    // The panel's page is gone; the dialog's last request stays, as the request it was shown.
    void ClearPanel();

    // The summary texts of the listed frames, in the plug-in's order; an add message without
    // its row element adds nothing, as on the page.
    const std::vector<std::string>& rows() const { return rows_; }
    // The same in the order the panel shows them: sorted by ID while the page's autosort flag
    // is set (the last preferences message that carried an integer said 1), ties in the
    // plug-in's order.
    std::vector<std::string> shownRows() const;
    const std::optional<PayloadElements>& item() const { return item_; }
    const std::optional<PayloadElements>& preferences() const { return preferences_; }
    const std::optional<PayloadElements>& sizeRequest() const { return sizeRequest_; }

  private:
    std::vector<std::string> rows_;
    bool autoSort_ = false;
    std::optional<PayloadElements> item_;
    std::optional<PayloadElements> preferences_;
    std::optional<PayloadElements> sizeRequest_;
};

}  // namespace host::program
