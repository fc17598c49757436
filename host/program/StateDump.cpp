/*
 * Gathers the state of the session into one JSON object and returns it as a single line. DumpState
 * reads the document, the tools and the code page from the application, and the panel and dialog
 * contents from the session's mirror, with small helpers turning each part into JSON. Taking the
 * sent events has to come before the mirror is read, because that call also brings the mirror up
 * to date. The ordered JSON type keeps keys in the order they are added.
 */
#include "StateDump.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "DocumentFrames.h"
#include "ExtensionRuntime.h"
#include "Interaction.h"
#include "PluginTexts.h"
#include "TextForOutput.h"

namespace host::program {

namespace {

using json = nlohmann::ordered_json;

// A missing text becomes null and an empty one stays "", so the two can be told apart. ValidUtf8
// is needed because the library's dump() throws on bytes that are not UTF-8.
json OptionalText(const std::optional<std::string>& text) {
    return text ? json(ValidUtf8(*text)) : json(nullptr);
}

json Elements(const std::optional<PayloadElements>& elements) {
    if (!elements) return nullptr;
    json object = json::object();
    // The first of several elements with the same name wins: a=1 followed by a=2 gives {"a": "1"}.
    // No elements at all gives {}, while null means that there was no message.
    for (const auto& [name, value] : *elements)
        if (!object.contains(name)) object[name] = ValidUtf8(value);
    return object;
}

json Frames(const model::Document& document) {
    json frames = json::array();
    for (const FrameInDocument& frame : FramesOf(document)) {
        json entry = {{"id", ValidUtf8(frame.id)},
                      {"type", frame.type ? json(*frame.type) : json(nullptr)}};
        // The four edges are set to null first, so a frame without bounds has the same keys in the
        // same order as the others.
        for (const char* edge : {"left", "top", "right", "bottom"}) entry[edge] = nullptr;
        if (frame.bounds) {
            entry["left"] = frame.bounds->left;
            entry["top"] = frame.bounds->top;
            entry["right"] = frame.bounds->right;
            entry["bottom"] = frame.bounds->bottom;
        }
        entry["selected"] = frame.selected;
        entry["layer"] = ToUtf8Text(frame.layerTitle);
        frames.push_back(std::move(entry));
    }
    return frames;
}

json Layers(const model::Document& document) {
    json layers = json::array();
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next())
        layers.push_back({{"title", ToUtf8Text(layer->title())},
                          {"visible", layer->visible()},
                          {"editable", layer->editable()},
                          {"printed", layer->printed()},
                          {"template", layer->isTemplate()},
                          {"art", layer->group()->leafCount()}});
    return layers;
}

// Looks in the document dictionary first and in the non-recorded one second. A missing dictionary,
// a missing entry or one that is not an int32_t is passed over and the search goes on. A stored 0
// is returned as 0, so null means that no integer was found.
json Counter(const model::Document& document) {
    const model::DictionaryKey key = model::InternKey(kNextFrameIdKey);
    for (model::DictionaryId id : {document.documentDictionary(), document.nonRecordedDictionary()})
        if (const model::Dictionary* dictionary = document.FindDictionary(id))
            if (const model::DictionaryEntry* entry = dictionary->Find(key))
                if (const int32_t* value = std::get_if<int32_t>(entry)) return *value;
    return nullptr;
}

json Texts(const std::vector<std::u16string>& texts) {
    json list = json::array();
    for (const std::u16string& text : texts) list.push_back(ToUtf8Text(text));
    return list;
}

}  // namespace

std::string DumpState(ScriptSession& session) {
    // app() dereferences the session's pointer, so the session must be running.
    HostApp& app = session.app();
    json state = json::object();
    const model::Document* document = app.currentDocument();
    if (document) {
        const std::filesystem::path file = app.documents().FileOf(*document);
        state["document"] = {{"file", file.empty() ? json(nullptr) : json(PathText(file))},
                             {"modified", document->modified()}};
        state["frames"] = Frames(*document);
        state["layers"] = Layers(*document);
        state["counter"] = Counter(*document);
        state["isolation"] = document->inIsolationMode();
    } else {
        // The same keys are written without a document, so a reader need not test for their
        // presence.
        state["document"] = nullptr;
        state["frames"] = json::array();
        state["layers"] = json::array();
        state["counter"] = nullptr;
        state["isolation"] = false;
    }
    const ToolRecord* tool = app.interaction().tools().selected();
    state["tool"] = tool ? json(ValidUtf8(tool->name)) : json(nullptr);
    state["snap"] = app.interaction().snapping().toPoints;
    // Every code page other than UTF-8 is written as "932".
    state["codepage"] = app.codePage() == os::CodePage::kUtf8 ? "utf8" : "932";

    // TakeSent calls CollectSent, which feeds newly received events to the mirror and clears the
    // panel if its page is gone. Read earlier, the mirror would show the state as of the previous
    // collection.
    SentSinceDump sent = session.TakeSent();
    const PanelMirror& mirror = session.mirror();
    json rows = json::array();
    for (const std::string& row : mirror.shownRows()) rows.push_back(ValidUtf8(row));
    state["panel"] = {{"open", app.extensions().IsOpen(kPanelExtensionId)},
                      {"rows", std::move(rows)},
                      {"item", Elements(mirror.item())},
                      {"preferences", Elements(mirror.preferences())}};
    state["dialog"] = {{"open", app.extensions().IsOpen(kDialogExtensionId)},
                       {"request", Elements(mirror.sizeRequest())}};
    // Unlike the sent events, these are not used up by a dump: each dump repeats them from the
    // start of the run.
    state["alerts"] = Texts(session.Alerts());
    state["questions"] = Texts(session.Questions());
    json events = json::array();
    for (const SentRecord& event : sent.newest)
        events.push_back({{"type", OptionalText(event.type)}, {"data", OptionalText(event.data)}});
    state["sent"] = std::move(events);
    state["sent_dropped"] = sent.dropped;
    state["outstanding"] = app.ledger().Outstanding();
    // Without an indent argument dump() adds no line breaks, and those inside texts are escaped,
    // so the result stays on one line.
    return state.dump();
}

}  // namespace host::program
