// Document-order queries over all art: attribute matching and hit testing.
#include "Document.h"

namespace host::model {

std::vector<ArtId> Document::MatchingArt(std::span<const MatchSpec> specs) const {
    std::vector<ArtId> found;
    ForEachMatchingArt(specs, [&](ArtId id) { found.push_back(id); });
    return found;
}

std::vector<ArtId> Document::SelectedArt() const {
    return MatchingArt(std::span(&kSelectedArtSpec, 1));
}

// Layers and arts are walked front to back, so the first box that contains the point wins. The
// test is against boxes, not outlines, and a miss gives a default ArtId.
ArtId Document::HitTest(Point point, double tolerance) const {
    for (const Layer* layer = firstLayer_; layer; layer = layer->next()) {
        const Art* root = layer->group();
        const Art* art = root;
        while (art) {
            // A layer's visibility is checked on its group, so hiding it skips the whole subtree.
            const bool hidden = (art->attributes() & kArtHidden) != 0 ||
                                (art->ownLayer() && !art->ownLayer()->visible());
            if (hidden) {
                art = NextAfterSubtree(art, root);
                continue;
            }
            std::optional<Rect> r;
            if (const PathData* path = art->path()) r = PathBounds(*path, true);
            if (const TextData* text = art->text()) r = TextBounds(*text);
            // An art with neither path nor text, or a path without segments, has no box; the walk
            // just goes on into its children.
            if (r) {
                // Top is the larger y: tolerance 2 turns top 50, bottom 20 into 52 and 18.
                const Rect widened{r->left - tolerance, r->top + tolerance, r->right + tolerance,
                                   r->bottom - tolerance};
                if (Contains(widened, point)) return art->id();
            }
            art = NextInSubtree(art, root);
        }
    }
    return ArtId{};
}

}  // namespace host::model
