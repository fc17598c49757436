// Whether the document is whole after a story, judged exactly: by the host's document judge
// (whole frames, only frames on the frame layer, no ID handed out twice, the counter above
// every numeric ID), and the frames as a multiset (every member's geometry, text and identity)
// exactly those of a document the story passes through without faults.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DocumentJudge.h"
#include "HostApp.h"

namespace zorlat_reliability {

using host::program::CheckDocumentState;
using host::program::DocumentState;
using host::program::FrameMultiset;
using host::program::FramesInDocument;
using host::program::kLeadingArtProblem;
using host::program::kSharedIdProblem;
using host::program::kStrayArtProblem;
using host::program::kTrailingArtProblem;
using host::program::ReadDocumentState;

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
