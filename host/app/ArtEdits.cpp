/*
 * Deselects or shifts art, reading the tree directly but writing only through the document's own
 * setters, by art ID.
 */
#include "ArtEdits.h"

namespace host {

void ClearSelection(model::Document& document) {
    for (model::ArtId art : document.SelectedArt())
        document.SetArtAttributes(art, model::kArtSelectionBits, 0);
}

void MoveArtBy(model::Document& document, const model::Art& art, double dx, double dy) {
    if (const model::PathData* path = art.path()) {
        // The segments are changed in a copy and written back in one call; both handles move with
        // their anchor, so each curve keeps its shape.
        model::SegmentList moved = path->segments;
        for (model::Segment& s : moved) {
            for (model::Point* p : {&s.p, &s.in, &s.out}) {
                p->h += dx;
                p->v += dy;
            }
        }
        document.SetSegments(art.id(), 0, moved);
    } else if (const model::TextData* text = art.text()) {
        document.SetTextAnchor(art.id(), {text->anchor.h + dx, text->anchor.v + dy});
    }
    for (const model::Art* child = art.firstChild(); child; child = child->nextSibling())
        MoveArtBy(document, *child, dx, dy);
}

}  // namespace host
