/*
 * Reads a document's frames into a snapshot and judges that snapshot. One walk feeds both public
 * readers: it finds art with a text ID entry, adds a problem for what is malformed and still hands
 * the art to the visitor, so a damaged frame is listed and described too. The snapshot carries
 * these structural problems along. The final check starts from them and adds those about shared
 * IDs and the counter, without reading the model again.
 */
#include "DocumentJudge.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "PluginTexts.h"
#include "Utf.h"

namespace host::program {

namespace {

using host::model::Art;
using host::model::ArtKind;

// Gives null both for art without a dictionary and for a missing key, so callers need a single
// test.
const host::model::DictionaryEntry* Entry(const host::model::Dictionary* dictionary,
                                          const char* key) {
    return dictionary ? dictionary->Find(host::model::InternKey(key)) : nullptr;
}

// The members in child order: point, rectangle, diagonal, diagonal, label.
struct Member {
    const char* name;
    ArtKind kind;
    size_t segments;  // paths only
};
// CheckMemberRun steps through this table and the children together, so the order here is part of
// the rule. CheckMembers counts on five entries.
constexpr Member kMembers[] = {
    {"point", ArtKind::kPath, 1},          {"rectangle", ArtKind::kPath, 4},
    {"first diagonal", ArtKind::kPath, 2}, {"second diagonal", ArtKind::kPath, 2},
    {"label", ArtKind::kText, 0},
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The children as "path 1, path 4, text", for failure messages.
std::string ChildrenText(const Art& group) {
    std::string text;
    for (const Art* child = group.firstChild(); child; child = child->nextSibling()) {
        if (!text.empty()) text += ", ";
        if (const host::model::PathData* path = child->path())
            text += "path " + std::to_string(path->segments.size());
        else if (child->text())
            text += "text";
        else if (child->kind() == ArtKind::kGroup)
            text += "group";
        else
            text += "other";
    }
    return "[" + text + "]";
}

// What is wrong with the five members from `child` on, in child order; empty when they are
// whole. `next` is then the art after them.
std::string CheckMemberRun(const Art* child, const Art*& next) {
    // Stops at the first mismatch, so a run yields one problem at most. The text begins with
    // "lacks" only when the children run out, and CheckMembers tests for that word.
    for (const Member& member : kMembers) {
        if (!child) return std::string("lacks its ") + member.name;
        if (child->kind() != member.kind)
            return std::string("its ") + member.name + " has another kind";
        if (member.kind == ArtKind::kPath) {
            const host::model::PathData* path = child->path();
            if (!path || path->segments.size() != member.segments)
                return std::string("its ") + member.name + " has the wrong number of segments";
        }
        child = child->nextSibling();
    }
    // Set only when all members matched; null then means that nothing follows the label.
    next = child;
    return {};
}

std::string CheckMembers(const Art& group, const std::string& id) {
    const std::string frame = "frame " + Quoted(id) + " " + ChildrenText(group);
    if (group.kind() != ArtKind::kGroup) return frame + " is not a group";
    const Art* next = nullptr;
    const std::string problem = CheckMemberRun(group.firstChild(), next);
    // The run from the first child is whole, so anything left over can only lie behind it.
    if (problem.empty()) return next ? frame + " " + kTrailingArtProblem : std::string();
    // Old members a replacement could not remove, in front of the whole new ones.
    size_t count = 0;
    for (const Art* child = group.firstChild(); child; child = child->nextSibling()) ++count;
    // Five children or fewer leave no other run to try. With seven, two are skipped and the check
    // starts again at the third; if that run is whole, the leading art is the problem to report
    // instead of the first mismatch.
    if (count > 5) {
        const Art* run = group.firstChild();
        for (size_t skip = count - 5; skip > 0; --skip) run = run->nextSibling();
        if (CheckMemberRun(run, next).empty()) return frame + " " + kLeadingArtProblem;
    }
    // Joins the two wordings into a sentence: a group with just its point reads "[path 1] lacks
    // its rectangle", while other problems follow a colon, as in ": its label has another kind".
    return frame + (problem.rfind("lacks", 0) == 0 ? " " : ": ") + problem;
}

std::string Number(double value) {
    char text[32];
    // Six significant digits, so 1234.5678 becomes 1234.57 and smaller differences vanish when
    // descriptions are compared. The longest result, with sign and exponent, fits the buffer.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Everything of one frame that a user would see or the plug-in would read back.
std::string Describe(const host::model::Document& document, const Art& group,
                     const std::string& id) {
    std::string text = "id=" + Quoted(id) + " name=" + Quoted(host::Utf16ToUtf8(group.name()));
    const host::model::DictionaryEntry* type = Entry(group.dictionary(), kFrameTypeKey);
    // An entry of the wrong type is spelled out, so that it reads differently from a missing one.
    if (const int32_t* value = type ? std::get_if<int32_t>(type) : nullptr)
        text += " type=" + std::to_string(*value);
    else if (type)
        text += " type=(not an integer)";
    const host::model::Layer* layer = document.FindLayer(document.LayerOfArt(group.id()));
    if (layer)
        text += " layer=" + Quoted(host::Utf16ToUtf8(layer->title())) +
                (layer->visible() ? "" : " (hidden)");
    // Selection is masked out here and for the children below, so selecting a frame does not
    // change its description.
    const uint32_t flags = group.attributes() & ~host::model::kArtSelectionBits;
    if (flags) text += " flags=" + std::to_string(flags);
    for (const Art* child = group.firstChild(); child; child = child->nextSibling()) {
        if (const host::model::PathData* path = child->path()) {
            text += " path";
            for (const host::model::Segment& segment : path->segments)
                text += " " + Number(segment.p.h) + "," + Number(segment.p.v);
            if (path->closed) text += " closed";
        } else if (const host::model::TextData* label = child->text()) {
            text += " text " + Quoted(host::Utf16ToUtf8(label->content())) + " at " +
                    Number(label->anchor.h) + "," + Number(label->anchor.v);
        } else {
            text += " other";
        }
        if (uint32_t childFlags = child->attributes() & ~host::model::kArtSelectionBits)
            text += " flags=" + std::to_string(childFlags);
    }
    return text;
}

// Walks every art with an ID entry; `visit` gets the art, its ID and whether it is whole.
template <typename Visit>
void ForEachFrame(const host::model::Document& document, std::vector<std::string>& problems,
                  Visit visit) {
    host::model::MatchSpec any{};
    for (host::model::ArtId artId : document.MatchingArt({&any, 1})) {
        const Art* art = document.FindArt(artId);
        if (!art) continue;
        const host::model::DictionaryEntry* entry = Entry(art->dictionary(), kFrameIdKey);
        if (!entry) continue;
        const std::string* id = std::get_if<std::string>(entry);
        // Without a text there is no ID to pass on, so this art is reported but never reaches
        // `visit`.
        if (!id) {
            problems.push_back("an art carries a frame ID entry that is not text");
            continue;
        }
        // An empty ID does not end the checks: the members are still judged and the art is
        // visited. Two such frames therefore also count as sharing an ID.
        if (id->empty())
            problems.push_back("an art carries an empty frame ID " + ChildrenText(*art));
        std::string problem = CheckMembers(*art, *id);
        if (!problem.empty()) problems.push_back(problem);
        visit(*art, *id);
    }
    // The frame layer holds frames only: a stray group there is what a half-built frame leaves.
    const host::model::Layer* frameLayer = document.FindLayerByTitle(
        std::u16string(std::begin(kFrameLayerTitle), std::end(kFrameLayerTitle) - 1));
    if (frameLayer && frameLayer->group()) {
        // Looks at the direct children of the layer's group only, since the members inside a frame
        // carry no ID of their own. An empty text ID passes here because the walk above has its
        // own problem for it.
        for (const Art* child = frameLayer->group()->firstChild(); child;
             child = child->nextSibling()) {
            const host::model::DictionaryEntry* entry = Entry(child->dictionary(), kFrameIdKey);
            if (!entry || !std::get_if<std::string>(entry))
                problems.push_back(std::string(kStrayArtProblem) + " " + ChildrenText(*child));
        }
    }
}

// A frame ID of digits only, as a number; nothing for any other ID.
std::optional<int64_t> NumericId(const std::string& id) {
    // Eighteen digits stay below the limit of int64_t, so the sum below cannot overflow. Longer
    // IDs count as not numeric; leading zeros are accepted, so "007" gives 7.
    if (id.empty() || id.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::vector<std::string> FramesInDocument(const host::model::Document& document,
                                          std::vector<std::string>& problems) {
    std::vector<std::string> ids;
    ForEachFrame(document, problems, [&](const Art&, const std::string& id) { ids.push_back(id); });
    return ids;
}

DocumentState ReadDocumentState(const host::HostApp& app) {
    DocumentState state;
    const host::model::Document* document = app.currentDocument();
    // The defaults stand when no document is open; hasDocument tells this from a document without
    // frames.
    if (!document) return state;
    state.hasDocument = true;
    state.document = document;
    ForEachFrame(*document, state.problems, [&](const Art& art, const std::string& id) {
        state.ids.push_back(id);
        state.frames.push_back(Describe(*document, art, id));
    });
    // Sorted so that two states compare equal whatever the order of their frames. `ids` keeps
    // document order, so the two lists must not be matched by index.
    std::sort(state.frames.begin(), state.frames.end());
    const host::model::DictionaryEntry* counter =
        Entry(document->FindDictionary(document->documentDictionary()), kNextFrameIdKey);
    // Three outcomes: an integer is stored, another type sets the flag, and a missing entry leaves
    // both as they were.
    if (const int32_t* value = counter ? std::get_if<int32_t>(counter) : nullptr)
        state.counter = *value;
    else if (counter)
        state.counterHasOtherType = true;
    return state;
}

std::vector<std::string> CheckDocumentState(const DocumentState& state,
                                            const std::set<std::string>& givenIds,
                                            const DocumentState& before) {
    // The counter may only be compared within one document.
    const bool sameDocument = before.document == state.document;
    std::vector<std::string> problems = state.problems;
    std::map<std::string, int> uses;
    // Counting first gives one problem per shared ID, however many frames hold it.
    for (const std::string& id : state.ids) ++uses[id];
    int64_t highest = 0;
    for (const auto& [id, count] : uses) {
        // A typed ID is exempt from both checks: it may be shared, and a typed 500 does not oblige
        // the counter to be above 500.
        if (givenIds.count(id)) continue;
        if (count > 1)
            problems.push_back(std::to_string(count) + " " + kSharedIdProblem + " " + Quoted(id));
        if (std::optional<int64_t> number = NumericId(id)) highest = std::max(highest, *number);
    }
    if (state.counterHasOtherType) problems.push_back("the counter entry is not an integer");
    // A document without the counter hands out 1 next.
    const int64_t next = state.counter.value_or(1);
    // The counter is the next number to hand out, so being equal is already a problem: with frames
    // 1 to 3 it must be at least 4. Without numeric IDs `highest` is 0 and a missing counter,
    // taken as 1, passes.
    if (next <= highest)
        problems.push_back("the counter " + std::to_string(next) + " is not above the frame ID " +
                           std::to_string(highest));
    // Needs an integer counter in both states; an unchanged one is fine.
    if (sameDocument && before.counter && state.counter && *state.counter < *before.counter)
        problems.push_back("the counter went down from " + std::to_string(*before.counter) +
                           " to " + std::to_string(*state.counter));
    return problems;
}

}  // namespace host::program
