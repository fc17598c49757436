// Measuring art and deciding whether the user could edit it.
#include "Document.h"

namespace host::model {
namespace {

bool Hidden(const Art& art) { return (art.attributes() & kArtHidden) != 0; }

// Containers have no bounds of their own. The stroke option affects paths only.
std::optional<Rect> LeafBounds(const Art& art, const BoundsOptions& options) {
    if (const PathData* path = art.path()) return PathBounds(*path, options.withStroke);
    if (const TextData* text = art.text()) return TextBounds(*text);
    return std::nullopt;
}

}  // namespace

// Joins the bounds of the leaves in the subtree; if none has any, as in an empty group, the result
// is kNoBounds.
Result<Rect> Document::ArtBounds(ArtId id, const BoundsOptions& options) const {
    const Art* root = FindArt(id);
    if (!root) return Status::kBadHandle;
    std::optional<Rect> bounds;
    const Art* art = root;
    while (art) {
        if (options.skipHidden && Hidden(*art)) {
            // Hiding a container hides what is inside it, so the walk jumps past its whole
            // subtree. A hidden root therefore ends the walk at once.
            art = NextAfterSubtree(art, root);
            continue;
        }
        if (const std::optional<Rect> r = LeafBounds(*art, options))
            bounds = bounds ? Union(*bounds, *r) : *r;
        art = NextInSubtree(art, root);
    }
    if (!bounds) return Status::kNoBounds;
    return *bounds;
}

// One locked or hidden ancestor is enough to refuse, and so is a layer on the way up that is not
// both editable and visible. An id that does not resolve gives false.
bool Document::IsArtEditable(ArtId id) const {
    const Art* art = FindArt(id);
    if (!art) return false;
    for (; art; art = art->parent()) {
        if (art->attributes() & (kArtLocked | kArtHidden)) return false;
        if (const Layer* layer = art->ownLayer(); layer && !(layer->editable() && layer->visible()))
            return false;
    }
    return true;
}

}  // namespace host::model
