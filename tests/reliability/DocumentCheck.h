// Whether the document is whole after a story, judged exactly: every art that carries a frame ID
// is a group holding its five members in order, nothing else lies on the frame layer, no ID is
// handed out twice, the counter is above every numeric ID, and the frames as a multiset (every
// member's geometry, text and identity) are exactly those of a document the story passes
// through without faults.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HostApp.h"

namespace zorlat_reliability {

// How the problem of an art on the frame layer that is not a whole frame begins: what a
// half-built frame leaves when the host also refused to remove it.
inline constexpr char kStrayArtProblem[] = "the frame layer holds an art without a frame ID";

// Part of the problem of a frame whose five members are whole but which holds more art after
// them: what a failed rebuild of its members leaves when the host also refused to remove it.
inline constexpr char kTrailingArtProblem[] = "holds more than its five members";

// Part of the problem of a frame whose last five children are whole members, with other art in
// front of them: the old members a replacement of its members could not remove.
inline constexpr char kLeadingArtProblem[] = "holds old members in front of its five members";

// Part of the problem of an ID held by more than one frame.
inline constexpr char kSharedIdProblem[] = "frames share the ID";

// The IDs of every art that carries an ID entry, in document order; a problem per malformed
// frame, per entry that is empty or not text, and per art on the frame layer that is not a
// whole frame.
std::vector<std::string> FramesInDocument(const host::model::Document& document,
                                          std::vector<std::string>& problems);

// The frames of a document as the judge compares them: one text per frame naming its ID, name,
// type, layer and every member, sorted, duplicates kept (a multiset).
using FrameMultiset = std::vector<std::string>;

struct DocumentState {
    bool hasDocument = false;
    const host::model::Document* document = nullptr;  // which one, to compare counters of
    FrameMultiset frames;
    std::vector<std::string> ids;       // in document order, duplicates kept
    std::optional<int32_t> counter;     // the document counter, when it is an integer entry
    bool counterHasOtherType = false;   // an entry that is not an integer
    std::vector<std::string> problems;  // of the frames' structure
};

DocumentState ReadDocumentState(const host::HostApp& app);

// The problems of one state on its own: its structure; an ID held by two frames, unless the
// story typed it (`givenIds`); a counter that is not above every numeric ID the plug-in handed
// out, or below its counter before the story (`before`, when it is the same document).
std::vector<std::string> CheckDocumentState(const DocumentState& state,
                                            const std::set<std::string>& givenIds,
                                            const DocumentState& before);

// Empty when the frames are exactly one of the accepted multisets; otherwise what differs from
// the nearest of them.
std::string CompareWithAccepted(const FrameMultiset& frames,
                                const std::set<FrameMultiset>& accepted);

// The same for the frames' IDs alone (`ids` in any order), each accepted multiset reduced to
// its IDs: nothing lost and nothing doubled, whatever the frames look like.
// With `extraAllowed`, IDs beyond an accepted multiset pass too (frames the host refused to
// remove), missing ones never.
std::string CompareIdsWithAccepted(std::vector<std::string> ids,
                                   const std::set<FrameMultiset>& accepted,
                                   bool extraAllowed = false);

// Whether a selection change makes the plug-in send the panel a new list (it clears the list
// first); the sweep asks once, without faults, before a story acts.
bool RebuildsOnSelectionChange(host::HostApp& app);

// Compares the rows the open panel's page received (each clear starts the list again, each add
// appends a row) with the document's frames in the rebuild's order, by ID. A list out of step
// is a problem unless `faultsInjected`: a host call that failed may have cost a row, and then
// the next event must bring the list back in step (CheckRebuildMatches judges that). Nothing
// when the panel's page is not open and ready. Takes what the page received.
std::vector<std::string> CheckPanelRows(host::HostApp& app, bool faultsInjected);

// Asks the plug-in for a fresh rebuild (a selection change, no faults) and compares the rows it
// sends the panel with the document's frames, in order; answers the problems found.
std::vector<std::string> CheckRebuildMatches(host::HostApp& app);

}  // namespace zorlat_reliability
