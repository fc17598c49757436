/*
 * Judges the frames in a document and the rows in the panel's list, and answers with problem
 * texts, where an empty result means agreement. Two functions compare frames or their IDs with the
 * set of accepted documents, ignoring order; two others replay the panel's clear and add events
 * into a list of IDs and compare it with the document, order included. The event checks use up the
 * runtime's record of sent or received events, so the order in which they are called matters.
 */
#include "DocumentCheck.h"

#include <algorithm>

#include "ExtensionRuntime.h"
#include "SPCallers.h"

namespace zorlat_reliability {

namespace {

constexpr char kAddEvent[] = "com.queltar.zorlat.panel.ZorlatAddZorlat";
constexpr char kClearEvent[] = "com.queltar.zorlat.panel.ZorlatClearZorlat";
constexpr char kPanelPage[] = "com.queltar.zorlat.panel";

// The frame ID at the head of a summary text: everything before the first ':'.
std::string IdOfAddMessage(const std::string& data) {
    const std::string open = "<zorlat>";
    size_t begin = data.find(open);
    // The failure texts are returned in place of an ID, so a malformed message shows up as a row
    // that does not match. A summary of "12: (10,200) - (30,40)" gives "12".
    if (begin == std::string::npos) return "(no summary in " + data + ")";
    begin += open.size();
    size_t colon = data.find(':', begin);
    if (colon == std::string::npos) return "(no colon in " + data + ")";
    return data.substr(begin, colon - begin);
}

std::string Join(const std::vector<std::string>& items, const char* separator = ", ") {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
    return text + "]";
}

// Elements of `a` beyond those of `b`, counting repeats.
std::vector<std::string> Beyond(const FrameMultiset& a, const FrameMultiset& b) {
    // Both inputs must be sorted, as set_difference requires. {A, A, B} beyond {A, B} leaves one
    // A.
    std::vector<std::string> extra;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(extra));
    return extra;
}

}  // namespace

std::string CompareWithAccepted(const FrameMultiset& frames,
                                const std::set<FrameMultiset>& accepted) {
    if (accepted.count(frames)) return {};
    const FrameMultiset* nearest = nullptr;
    size_t nearestDistance = 0;
    for (const FrameMultiset& candidate : accepted) {
        // The distance counts the elements found on one side only: {A, B, C} against {A, D} has B
        // and C extra and D missing, which makes 3. On a tie the earlier candidate stays, since
        // only a smaller distance replaces it.
        size_t distance = Beyond(frames, candidate).size() + Beyond(candidate, frames).size();
        if (!nearest || distance < nearestDistance) {
            nearest = &candidate;
            nearestDistance = distance;
        }
    }
    // Reached only when the accepted set is empty.
    if (!nearest) return "no document without faults to compare with";
    return "the frames are none of the " + std::to_string(accepted.size()) +
           " documents the story makes without faults; beyond the nearest: " +
           Join(Beyond(frames, *nearest), "; ") +
           ", missing: " + Join(Beyond(*nearest, frames), "; ");
}

std::string CompareIdsWithAccepted(std::vector<std::string> ids,
                                   const std::set<FrameMultiset>& accepted, bool extraAllowed) {
    std::set<FrameMultiset> acceptedIds;
    for (const FrameMultiset& frames : accepted) {
        FrameMultiset idsOnly;
        // Every description begins id="ID" name=: the ID is what lies between.
        for (const std::string& frame : frames)
            idsOnly.push_back(frame.substr(4, frame.find("\" name=") - 4));
        // Cutting can change the order: id="1 a" sorts before id="1" because a space precedes a
        // quote, yet "1" sorts before "1 a". Documents that differ only outside their IDs then
        // merge into one entry of the set.
        std::sort(idsOnly.begin(), idsOnly.end());
        acceptedIds.insert(std::move(idsOnly));
    }
    std::sort(ids.begin(), ids.end());
    // Here the accepted IDs must all be present, repeats counted, and others may be added: {1, 2,
    // 2} passes for {2, 2} but {1, 2} does not. An accepted document without frames lets any list
    // pass.
    if (extraAllowed)
        for (const FrameMultiset& candidate : acceptedIds)
            if (std::includes(ids.begin(), ids.end(), candidate.begin(), candidate.end()))
                return {};
    return CompareWithAccepted(ids, acceptedIds);
}

bool RebuildsOnSelectionChange(host::HostApp& app) {
    host::ExtensionRuntime& runtime = app.extensions();
    // Cleared first, so that a clear event from earlier activity is not taken for an answer to
    // this notification.
    runtime.ClearSent();
    app.Notify(kAIArtSelectionChangedNotifier);
    for (const host::ExtensionRuntime::SentEvent& event : runtime.TakeSent())
        if (event.type && *event.type == kClearEvent) return true;
    return false;
}

std::vector<std::string> CheckPanelRows(host::HostApp& app, bool faultsInjected) {
    std::vector<std::string> problems;
    host::model::Document* document = app.currentDocument();
    host::ExtensionRuntime& runtime = app.extensions();
    if (!document || !runtime.IsPageReady(kPanelPage)) return problems;
    // Rows start empty on each call, so the events taken must reach back to the last clear. Each
    // clear drops the rows before it: clear, add 1, clear, add 2 leaves only 2.
    std::vector<std::string> rows;
    for (const host::ExtensionRuntime::SentEvent& event : runtime.TakeReceived(kPanelPage)) {
        if (!event.type) continue;
        if (*event.type == kClearEvent)
            rows.clear();
        else if (*event.type == kAddEvent)
            rows.push_back(IdOfAddMessage(event.data.value_or("")));
    }
    std::vector<std::string> ignored;
    const std::vector<std::string> inDocument = FramesInDocument(*document, ignored);
    // With faults injected a difference is accepted, though the page's events have been taken all
    // the same.
    if (rows != inDocument && !faultsInjected)
        problems.push_back("the panel shows " + Join(rows) + " but the document holds " +
                           Join(inDocument));
    return problems;
}

std::vector<std::string> CheckRebuildMatches(host::HostApp& app) {
    std::vector<std::string> problems;
    host::model::Document* document = app.currentDocument();
    if (!document) return problems;
    std::vector<std::string> ignored;
    // Read before the notification, so the list is held against the document as it stood before
    // the rebuild.
    const std::vector<std::string> inDocument = FramesInDocument(*document, ignored);

    host::ExtensionRuntime& runtime = app.extensions();
    runtime.ClearSent();
    if (AIErr result = app.Notify(kAIArtSelectionChangedNotifier))
        problems.push_back("the fresh rebuild's selection change answered " +
                           std::to_string(result));
    std::vector<std::string> listed;
    bool cleared = false;
    // Sent events are used here rather than received ones, so the check works without the panel's
    // page being loaded.
    for (const host::ExtensionRuntime::SentEvent& event : runtime.TakeSent()) {
        if (!event.type) continue;
        if (*event.type == kClearEvent) {
            cleared = true;
            listed.clear();
        } else if (*event.type == kAddEvent) {
            listed.push_back(IdOfAddMessage(event.data.value_or("")));
        }
    }
    // Without a clear event there was no rebuild, and comparing the list would only add a second,
    // misleading problem. A document without frames still needs the clear, followed by no rows.
    if (!cleared) {
        problems.push_back("a selection change did not rebuild the panel's list");
        return problems;
    }
    // In document order, as the rebuild scans: a row out of place is a row the panel's index
    // would give the wrong frame.
    if (inDocument != listed)
        problems.push_back("a fresh rebuild lists " + Join(listed) + " but the document holds " +
                           Join(inDocument));
    return problems;
}

}  // namespace zorlat_reliability
