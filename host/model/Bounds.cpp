// Measuring art and deciding whether the user could edit it.
#include "Document.h"

namespace host::model {
namespace {

bool Hidden(const Art& art) { return (art.attributes() & kArtHidden) != 0; }

// Art with neither path nor text yields nothing, so a group has no extent of its own; ArtBounds
// builds it from the leaves met on the walk.
std::optional<Rect> LeafBounds(const Art& art, const BoundsOptions& options) {
    if (const PathData* path = art.path()) return PathBounds(*path, options.withStroke);
    if (const TextData* text = art.text()) return TextBounds(*text);
    return std::nullopt;
}

}  // namespace

Result<Rect> Document::ArtBounds(ArtId id, const BoundsOptions& options) const {
    const Art* root = FindArt(id);
    if (!root) return Status::kBadHandle;
    std::optional<Rect> bounds;
    const Art* art = root;
    while (art) {
        // Jumps past the whole subtree, so a visible path inside a hidden group adds nothing. The
        // test covers the root too: asked with skipHidden, a hidden root ends in kNoBounds.
        if (options.skipHidden && Hidden(*art)) {
            art = NextAfterSubtree(art, root);
            continue;
        }
        // The first rectangle is taken as it is; starting from a zero Rect would pull the origin
        // into the union.
        if (const std::optional<Rect> r = LeafBounds(*art, options))
            bounds = bounds ? Union(*bounds, *r) : *r;
        art = NextInSubtree(art, root);
    }
    if (!bounds) return Status::kNoBounds;
    return *bounds;
}

bool Document::IsArtEditable(ArtId id) const {
    const Art* art = FindArt(id);
    if (!art) return false;
    // Starts at the art itself and climbs, so one locked or hidden ancestor is enough to refuse.
    // Layer flags are read where the climb meets an art that has its own layer.
    for (; art; art = art->parent()) {
        if (art->attributes() & (kArtLocked | kArtHidden)) return false;
        if (const Layer* layer = art->ownLayer(); layer && !(layer->editable() && layer->visible()))
            return false;
    }
    return true;
}

namespace {
// Ignores hiding, unlike IsArtEditable. Null gives false, so IsArtLocked answers false for a bad
// handle.
bool IsLockedFrom(const Art* art) {
    for (; art; art = art->parent()) {
        if (art->attributes() & kArtLocked) return true;
        if (const Layer* layer = art->ownLayer(); layer && !layer->editable()) return true;
    }
    return false;
}
}  // namespace

bool Document::IsArtLocked(ArtId id) const { return IsLockedFrom(FindArt(id)); }

bool Document::IsPlacementLocked(Placement placement, ArtId reference) const {
    const bool needsReference =
        placement != Placement::kAboveAll && placement != Placement::kBelowAll;
    const Art* ref = needsReference ? FindArt(reference) : nullptr;
    if (needsReference && !ref) return false;
    Art* parent = nullptr;
    Art* next = nullptr;
    if (ResolvePlacement(placement, ref, parent, next) != Status::kOk) return false;
    // Judges the container that would receive the art, not the reference.
    return IsLockedFrom(parent);
}

}  // namespace host::model
