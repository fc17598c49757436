/*
 * Turns artwork into frame records: a walk over the layers hands each art to a filter that reads
 * its dictionary, and art that passes becomes a record with its own copy of the ID, bounds and
 * layer title. The lookup by ID runs that same walk and picks from its result, so both agree on
 * what counts as a frame. Nothing is cached; each call reads the document anew.
 */
#include "DocumentFrames.h"

#include <algorithm>
#include <variant>

#include "PluginTexts.h"

namespace host::program {

namespace {

std::optional<FrameInDocument> FrameAt(const model::Document& document, const model::Art& art) {
    const model::Dictionary* dictionary = art.dictionary();
    if (!dictionary) return std::nullopt;
    const model::DictionaryEntry* id = dictionary->Find(model::InternKey(kFrameIdKey));
    const std::string* text = id ? std::get_if<std::string>(id) : nullptr;
    if (!text || text->empty()) return std::nullopt;

    FrameInDocument frame;
    frame.art = art.id();
    frame.id = *text;
    if (const model::DictionaryEntry* type = dictionary->Find(model::InternKey(kFrameTypeKey)))
        if (const int32_t* value = std::get_if<int32_t>(type)) frame.type = *value;
    const model::Art* first = art.firstChild();
    // Bounds stay unset when there is no second child or the call fails, so a damaged frame is
    // still listed.
    if (const model::Art* rectangle = first ? first->nextSibling() : nullptr) {
        model::Result<model::Rect> bounds = document.ArtBounds(rectangle->id(), {false, false});
        if (bounds.ok()) frame.bounds = bounds.value();
    }
    frame.selected = (art.attributes() & model::kArtSelected) != 0;
    if (const model::Layer* layer = document.FindLayer(document.LayerOfArt(art.id())))
        frame.layerTitle = layer->title();
    return frame;
}

}  // namespace

FrameBox BoxOf(const model::Rect& r) {
    // Left 30, right 10, top 5, bottom 25 gives x 10, y 25, width 20, height 20.
    const double left = std::min(r.left, r.right);
    const double top = std::max(r.top, r.bottom);
    return {left, top, std::max(r.left, r.right) - left, top - std::min(r.top, r.bottom)};
}

std::vector<FrameInDocument> FramesOf(const model::Document& document) {
    std::vector<FrameInDocument> frames;
    ForEachArt(document, [&](const model::Art& art) {
        if (std::optional<FrameInDocument> frame = FrameAt(document, art))
            frames.push_back(std::move(*frame));
    });
    return frames;
}

std::optional<FrameInDocument> FindFrame(const model::Document& document, std::string_view id) {
    // The vector is a temporary that dies on return, so the match may be moved out.
    for (FrameInDocument& frame : FramesOf(document))
        if (frame.id == id) return std::move(frame);
    return std::nullopt;
}

}  // namespace host::program
