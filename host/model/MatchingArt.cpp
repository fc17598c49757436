// Document-order queries over all art: attribute matching and hit testing.
#include <algorithm>

#include "Document.h"

namespace host::model {
namespace {

bool Matches(const Art& art, const MatchSpec& spec) {
    const bool kindMatches =
        spec.kind ? art.kind() == *spec.kind : art.kind() != ArtKind::kLayerGroup;
    return kindMatches && (art.attributes() & spec.mask) == (spec.value & spec.mask);
}

// Whether the request matches only art whose selection bits are set. An art has them exactly
// when a path or text inside it (or itself) is selected, which its selected-leaf count tells.
bool NeedsSelection(const MatchSpec& spec) {
    return (spec.mask & spec.value & kArtSelectionBits) != 0;
}

}  // namespace

std::vector<ArtId> Document::MatchingArt(std::span<const MatchSpec> specs) const {
    std::vector<ArtId> found;
    if (specs.empty()) return found;
    // A query for selected art skips every subtree without a selected path or text, so it
    // costs in proportion to the selection and the art beside it, not to the document.
    const bool selectedOnly = std::all_of(specs.begin(), specs.end(), NeedsSelection);
    for (const Layer* layer = firstLayer_; layer; layer = layer->next()) {
        const Art* root = layer->group();
        for (const Art* art = root; art;) {
            if (selectedOnly && art->selectedLeafCount() == 0) {
                art = NextAfterSubtree(art, root);
                continue;
            }
            for (const MatchSpec& spec : specs) {
                if (Matches(*art, spec)) {
                    found.push_back(art->id());
                    break;
                }
            }
            art = NextInSubtree(art, root);
        }
    }
    return found;
}

std::vector<ArtId> Document::SelectedArt() const {
    const MatchSpec selected{std::nullopt, kArtSelected, kArtSelected};
    return MatchingArt(std::span(&selected, 1));
}

ArtId Document::HitTest(Point point, double tolerance) const {
    for (const Layer* layer = firstLayer_; layer; layer = layer->next()) {
        const Art* root = layer->group();
        const Art* art = root;
        while (art) {
            const bool hidden = (art->attributes() & kArtHidden) != 0 ||
                                (art->ownLayer() && !art->ownLayer()->visible());
            if (hidden) {
                art = NextAfterSubtree(art, root);
                continue;
            }
            std::optional<Rect> r;
            if (const PathData* path = art->path()) r = PathBounds(*path, true);
            if (const TextData* text = art->text()) r = TextBounds(*text);
            if (r) {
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
