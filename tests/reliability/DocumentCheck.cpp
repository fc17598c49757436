#include "DocumentCheck.h"

#include <algorithm>

#include "ExtensionRuntime.h"
#include "SPCallers.h"

namespace zorlat_reliability {

namespace {

using host::model::Art;
using host::model::ArtKind;

constexpr char kFrameIdKey[] = "kZORLAT_IDStr";
constexpr char kAddEvent[] = "com.queltar.zorlat.panel.ZorlatAddZorlat";
constexpr char kClearEvent[] = "com.queltar.zorlat.panel.ZorlatClearZorlat";

std::string FrameId(const Art& art) {
    const host::model::Dictionary* dictionary = art.dictionary();
    if (!dictionary) return {};
    const host::model::DictionaryEntry* entry =
        dictionary->Find(host::model::InternKey(kFrameIdKey));
    if (!entry) return {};
    const std::string* text = std::get_if<std::string>(entry);
    return text ? *text : std::string{};
}

// The members in child order: point, rectangle, diagonal, diagonal, label.
struct Member {
    const char* name;
    ArtKind kind;
    size_t segments;  // paths only
};
constexpr Member kMembers[] = {
    {"point", ArtKind::kPath, 1},          {"rectangle", ArtKind::kPath, 4},
    {"first diagonal", ArtKind::kPath, 2}, {"second diagonal", ArtKind::kPath, 2},
    {"label", ArtKind::kText, 0},
};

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

std::string CheckMembers(const Art& group, const std::string& id) {
    const std::string frame = "frame \"" + id + "\" " + ChildrenText(group);
    if (group.kind() != ArtKind::kGroup) return frame + " is not a group";
    const Art* child = group.firstChild();
    for (const Member& member : kMembers) {
        if (!child) return frame + " lacks its " + member.name;
        if (child->kind() != member.kind)
            return frame + ": its " + member.name + " has another kind";
        if (member.kind == ArtKind::kPath) {
            const host::model::PathData* path = child->path();
            if (!path || path->segments.size() != member.segments)
                return frame + ": its " + member.name + " has the wrong number of segments";
        }
        child = child->nextSibling();
    }
    if (child) return frame + " holds more than its five members";
    return {};
}

// The frame ID at the head of a summary text: everything before the first ':'.
std::string IdOfAddMessage(const std::string& data) {
    const std::string open = "<zorlat>";
    size_t begin = data.find(open);
    if (begin == std::string::npos) return "(no summary in " + data + ")";
    begin += open.size();
    size_t colon = data.find(':', begin);
    if (colon == std::string::npos) return "(no colon in " + data + ")";
    return data.substr(begin, colon - begin);
}

std::string Join(const std::vector<std::string>& ids) {
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + ids[i];
    return text + "]";
}

}  // namespace

std::vector<std::string> FramesInDocument(const host::model::Document& document,
                                          std::vector<std::string>& problems) {
    std::vector<std::string> ids;
    host::model::MatchSpec any{};
    for (host::model::ArtId id : document.MatchingArt({&any, 1})) {
        const Art* art = document.FindArt(id);
        if (!art) continue;
        std::string frameId = FrameId(*art);
        if (frameId.empty()) continue;
        ids.push_back(frameId);
        std::string problem = CheckMembers(*art, frameId);
        if (!problem.empty()) problems.push_back(problem);
    }
    return ids;
}

bool RebuildsOnSelectionChange(host::HostApp& app) {
    host::ExtensionRuntime& runtime = app.extensions();
    runtime.ClearSent();
    app.Notify(kAIArtSelectionChangedNotifier);
    for (const host::ExtensionRuntime::SentEvent& event : runtime.TakeSent())
        if (event.type && *event.type == kClearEvent) return true;
    return false;
}

std::vector<std::string> CheckDocumentWhole(host::HostApp& app, bool compareRebuild) {
    std::vector<std::string> problems;
    host::model::Document* document = app.currentDocument();
    if (!document) return problems;
    std::vector<std::string> inDocument = FramesInDocument(*document, problems);
    if (!compareRebuild) return problems;

    host::ExtensionRuntime& runtime = app.extensions();
    runtime.ClearSent();
    if (AIErr result = app.Notify(kAIArtSelectionChangedNotifier))
        problems.push_back("the fresh rebuild's selection change answered " +
                           std::to_string(result));
    std::vector<std::string> listed;
    bool cleared = false;
    for (const host::ExtensionRuntime::SentEvent& event : runtime.TakeSent()) {
        if (!event.type) continue;
        if (*event.type == kClearEvent) {
            cleared = true;
            listed.clear();
        } else if (*event.type == kAddEvent) {
            listed.push_back(IdOfAddMessage(event.data.value_or("")));
        }
    }
    if (!cleared) {
        problems.push_back("a selection change did not rebuild the panel's list");
        return problems;
    }
    std::vector<std::string> wanted = inDocument;
    std::sort(wanted.begin(), wanted.end());
    std::sort(listed.begin(), listed.end());
    if (wanted != listed)
        problems.push_back("a fresh rebuild lists " + Join(listed) + " but the document holds " +
                           Join(wanted));
    return problems;
}

}  // namespace zorlat_reliability
