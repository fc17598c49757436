// The verdict on a document after the user's actions, by exact rules: every art that carries a
// frame ID is a group holding its five members in order, nothing else lies on the frame layer,
// no ID is held twice unless the user typed it, and the counter is above every numeric ID (and,
// within one document, never goes down). The reliability sweep judges its runs by these rules
// and the program's `judge` tells them to a tester.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HostApp.h"

namespace host::program {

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
std::vector<std::string> FramesInDocument(const model::Document& document,
                                          std::vector<std::string>& problems);

// The frames of a document as a judge compares them: one text per frame naming its ID, name,
// type, layer and every member, sorted, duplicates kept (a multiset).
using FrameMultiset = std::vector<std::string>;

struct DocumentState {
    bool hasDocument = false;
    const model::Document* document = nullptr;  // which one, to compare counters of
    FrameMultiset frames;
    std::vector<std::string> ids;       // in document order, duplicates kept
    std::optional<int32_t> counter;     // the document counter, when it is an integer entry
    bool counterHasOtherType = false;   // an entry that is not an integer
    std::vector<std::string> problems;  // of the frames' structure
};

DocumentState ReadDocumentState(const HostApp& app);

// The problems of one state on its own: its structure; an ID held by two frames, unless the
// user typed it (`givenIds`); a counter that is not above every numeric ID the plug-in handed
// out, or below its counter before (`before`, when it is the same document).
std::vector<std::string> CheckDocumentState(const DocumentState& state,
                                            const std::set<std::string>& givenIds,
                                            const DocumentState& before);

}  // namespace host::program
