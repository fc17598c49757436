// Walks over the leaves of a document (paths and texts) in the order snapping and hit testing
// see them: document order, front-most first, inside the isolated group in isolation mode.
#pragma once

#include "model/Document.h"

namespace host {

// Where a walk starts: the art `within` when set, else the isolated group in isolation mode,
// else null for the whole document.
inline const model::Art* WalkStart(const model::Document& document, model::ArtId within) {
    if (within) return document.FindArt(within);
    if (document.inIsolationMode()) return document.FindArt(document.isolatedArt());
    return nullptr;
}

// Calls visit(art) on every path and text in document order (front-most first) inside root, or
// the whole document when root is null, until visit answers true.
template <class Visit>
void ForEachLeaf(const model::Document& document, const model::Art* root, Visit&& visit) {
    auto walk = [&](const model::Art* top) {
        for (const model::Art* art = top; art; art = model::NextInSubtree(art, top)) {
            if (art->isContainer()) continue;
            if (visit(*art)) return true;
        }
        return false;
    };
    if (root) {
        walk(root);
        return;
    }
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next())
        if (walk(layer->group())) return;
}

}  // namespace host
