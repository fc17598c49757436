// The layout frames of a document as the host sees them: every art whose dictionary carries a
// non-empty frame ID, in document order. Read straight from the model, never through the
// plug-in, so that what the program reports is what the document holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Document.h"

namespace host::program {

struct FrameInDocument {
    model::ArtId art;                   // the art carrying the ID (the frame's group)
    std::string id;                     // as stored: narrow text in the plug-in's code page
    std::optional<int32_t> type;        // the type entry, when there is one
    std::optional<model::Rect> bounds;  // of its second child (the rectangle), without stroke
    bool selected = false;
    std::u16string layerTitle;  // of the innermost layer holding it
};

// A frame's place as the panel shows it: the top-left corner (X the smaller horizontal edge, Y
// the larger vertical one, since y grows upwards) and the size, never negative, in points.
struct FrameBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
FrameBox BoxOf(const model::Rect& bounds);

std::vector<FrameInDocument> FramesOf(const model::Document& document);
// The first frame with exactly that ID, in document order.
std::optional<FrameInDocument> FindFrame(const model::Document& document, std::string_view id);

// Every art of the document in document order, layer groups included.
template <class Visit>
void ForEachArt(const model::Document& document, Visit&& visit) {
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next()) {
        const model::Art* root = layer->group();
        for (const model::Art* art = root; art; art = model::NextInSubtree(art, root)) visit(*art);
    }
}

}  // namespace host::program
