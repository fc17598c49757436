// Creating, placing, moving and disposing art; the links and the selection counts of the tree.
#include <algorithm>
#include <vector>

#include "Document.h"

namespace host::model {

namespace {

bool IsLeaf(ArtKind kind) { return kind == ArtKind::kPath || kind == ArtKind::kText; }

}  // namespace

// Takes a slot and gives the art its identity and empty content, but neither links nor records it.
// The caller must hand it on to Place or release it.
Result<Art*> Document::AddArt(ArtKind kind) {
    const auto place = arts_.Emplace();
    if (!place) return Status::kLimitReached;
    Art* art = arts_.At(place->index);
    art->id_ = MakeId<ObjectKind::kArt>(place->index, place->generation);
    art->kind_ = kind;
    art->leafCount_ = IsLeaf(kind) ? 1 : 0;
    // A recycled art may still hold an empty path, whose segment storage a new path reuses.
    auto& content = art->detail_->content;
    if (kind == ArtKind::kPath && !std::holds_alternative<PathData>(content)) content = PathData{};
    if (kind != ArtKind::kPath) content = std::monostate{};
    if (kind == ArtKind::kText) content = TextData{};
    return art;
}

// Turns a placement into the container and the sibling the art goes before; a null next means
// last. With children A and B, below A gives next = B, and below B gives null. The outputs are set
// only when the status is kOk.
Status Document::ResolvePlacement(Placement placement, const Art* reference, Art*& parent,
                                  Art*& next) const {
    Art* ref = const_cast<Art*>(reference);
    switch (placement) {
        case Placement::kAbove:
        case Placement::kBelow:
            if (!ref) return Status::kBadHandle;
            if (!ref->parent_) return Status::kBadParameter;  // a top-level layer group
            parent = ref->parent_;
            next = placement == Placement::kAbove ? ref : ref->next_;
            return Status::kOk;
        case Placement::kInsideOnTop:
        case Placement::kInsideOnBottom:
            if (!ref) return Status::kBadHandle;
            if (!ref->isContainer()) return Status::kWrongArtKind;
            parent = ref;
            next = placement == Placement::kInsideOnTop ? ref->firstChild_ : nullptr;
            return Status::kOk;
        case Placement::kAboveAll:
        case Placement::kBelowAll:
            // An isolated container takes precedence over the current layer's group.
            parent = isolated_ ? isolated_ : current_->group_;
            next = placement == Placement::kAboveAll ? parent->firstChild_ : nullptr;
            return Status::kOk;
    }
    // Reached by a number that is no enumerator, such as 0.
    return Status::kBadParameter;
}

// Takes over an art fresh from AddArt: links and records it, or releases its slot when the
// placement fails, so that a failed creation leaves nothing behind.
Result<ArtId> Document::Place(Art* art, Placement placement, ArtId reference) {
    Art* parent = nullptr;
    Art* next = nullptr;
    const bool needsReference =
        placement != Placement::kAboveAll && placement != Placement::kBelowAll;
    // A reference that is not found stays null here, and ResolvePlacement reports it as
    // kBadHandle.
    const Art* ref = needsReference ? MutableArt(reference) : nullptr;
    if (const Status s = ResolvePlacement(placement, ref, parent, next); s != Status::kOk) {
        ReleaseArt(art);
        return s;
    }
    Link(art, parent, next);
    Record(journal::ArtCreated{art});
    NotePictureChanged(art);
    Changed();
    return art->id_;
}

// Refuses kLayerGroup, since such a group is made only with its layer.
Result<ArtId> Document::NewArt(ArtKind kind, Placement placement, ArtId reference) {
    if (kind != ArtKind::kGroup && kind != ArtKind::kPath && kind != ArtKind::kText)
        return Status::kWrongArtKind;
    Result<Art*> art = AddArt(kind);
    if (!art.ok()) return art.status();
    return Place(art.value(), placement, reference);
}

Result<ArtId> Document::NewPointText(Placement placement, ArtId reference, Point anchor) {
    Result<Art*> art = AddArt(ArtKind::kText);
    if (!art.ok()) return art.status();
    // Set before Place, so that the anchor belongs to the creation and needs no record of its own.
    std::get<TextData>(art.value()->detail_->content).anchor = anchor;
    return Place(art.value(), placement, reference);
}

Result<ArtId> Document::NewArtAtInsertionPoint(ArtKind kind) {
    const InsertionPoint point = insertionPoint();
    return NewArt(kind, point.placement, point.art);
}

// Inserts an unlinked art before `next`, which must be a child of `parent`, or last when `next` is
// null. Putting X between A and B sets X's previous to A, then A's next and B's previous to X; at
// either end the parent's firstChild_ or lastChild takes the place of the missing sibling.
void Document::Link(Art* art, Art* parent, Art* next) {
    art->parent_ = parent;
    art->next_ = next;
    art->detail_->previous = next ? next->detail_->previous : parent->detail_->lastChild;
    (art->detail_->previous ? art->detail_->previous->next_ : parent->firstChild_) = art;
    (next ? next->detail_->previous : parent->detail_->lastChild) = art;
    // The art brings the totals of its whole subtree, so the counts change from the parent upwards
    // only.
    AdjustCounts(parent, art->leafCount_, art->selectedLeafCount_);
    if (art->selectedLeafCount_ > 0) SelectionChanged();
}

// The reverse of Link. The art keeps its children and its own counts, so a later Link can add the
// same totals elsewhere. An art without a parent is left alone.
void Document::Unlink(Art* art) {
    Art* parent = art->parent_;
    if (!parent) return;
    (art->detail_->previous ? art->detail_->previous->next_ : parent->firstChild_) = art->next_;
    (art->next_ ? art->next_->detail_->previous : parent->detail_->lastChild) =
        art->detail_->previous;
    AdjustCounts(parent, -int64_t{art->leafCount_}, -int64_t{art->selectedLeafCount_});
    if (art->selectedLeafCount_ > 0) SelectionChanged();
    art->parent_ = art->detail_->previous = art->next_ = nullptr;
}

// The signed 64-bit deltas let one function add and subtract: 3 leaves with a delta of -1 become
// 2. The cost grows with the depth of the tree, not with its size.
void Document::AdjustCounts(Art* from, int64_t leaves, int64_t selected) {
    for (Art* a = from; a; a = a->parent_) {
        a->leafCount_ = static_cast<uint32_t>(a->leafCount_ + leaves);
        a->selectedLeafCount_ = static_cast<uint32_t>(a->selectedLeafCount_ + selected);
    }
}

namespace {
// For ids of existing objects only, as the unpacked result is used without a check.
uint32_t IndexOf(uint64_t handle) { return UnpackHandle(handle)->index; }
}  // namespace

void Document::NotePathChanged(const Art* art) {
    if (art->kind_ != ArtKind::kPath) return;
    // Dropping the older half when full keeps the cost per change constant and spares readers
    // that read within the last half.
    constexpr size_t kLeastKept = 1024;
    if (const size_t kept = std::max(kLeastKept, arts_.liveCount()); pathChanges_.size() >= kept) {
        const size_t dropped = pathChanges_.size() / 2;
        pathChanges_.erase(pathChanges_.begin(),
                           pathChanges_.begin() + static_cast<std::ptrdiff_t>(dropped));
        // Moves on by the number dropped, so that a change keeps its position, this value plus its
        // index. Dropping 512 of 1024 entries turns index 600 into 88 and raises this by 512.
        pathChangesFirst_ += dropped;
    }
    pathChanges_.push_back(art->id_);
}

void Document::NotePictureChanged(const Art* art) {
    // Kept as the path changes are, for the same reasons.
    constexpr size_t kLeastKept = 1024;
    if (const size_t kept = std::max(kLeastKept, arts_.liveCount());
        pictureChanges_.size() >= kept) {
        const size_t dropped = pictureChanges_.size() / 2;
        pictureChanges_.erase(pictureChanges_.begin(),
                              pictureChanges_.begin() + static_cast<std::ptrdiff_t>(dropped));
        pictureChangesFirst_ += dropped;
    }
    pictureChanges_.push_back(art->id_);
}

// Takes a subtree out of use while the journal may still bring it back: arts, dictionaries and
// layers are buried, not released, and the links inside stay for ReviveSubtree to follow.
void Document::BurySubtree(Art* root) {
    for (const Art* a = root; a; a = NextInSubtree(a, root)) {
        NotePathChanged(a);
        arts_.Bury(IndexOf(a->id_.value));
        if (a->dictionary_) {
            dictionaries_.Bury(IndexOf(a->dictionary_->id_.value));
            ++entriesRevision_;
        }
        if (a->ownLayer()) layers_.Bury(IndexOf(a->ownLayer()->id_.value));
    }
}

// Undoes BurySubtree object by object, under the same ids. Paths are noted again because they are
// back for readers of the path changes.
void Document::ReviveSubtree(Art* root) {
    for (const Art* a = root; a; a = NextInSubtree(a, root)) {
        arts_.Revive(IndexOf(a->id_.value));
        NotePathChanged(a);
        if (a->dictionary_) {
            dictionaries_.Revive(IndexOf(a->dictionary_->id_.value));
            ++entriesRevision_;
        }
        if (a->ownLayer()) layers_.Revive(IndexOf(a->ownLayer()->id_.value));
    }
}

void Document::ReleaseSubtree(Art* root) {
    std::vector<Art*> doomed;
    // Collected first, because the walk follows the links of arts that the second loop gives up.
    for (const Art* a = root; a; a = NextInSubtree(a, root)) doomed.push_back(const_cast<Art*>(a));
    for (Art* art : doomed) ReleaseArt(art);
}

// Releases one art with its dictionary and, for a layer group, its layer. It touches neither the
// links nor the ancestors' counts, so a linked art must be unlinked first. The art's slot goes
// last, since the steps before it read the art.
void Document::ReleaseArt(Art* art) {
    // A buried art was noted when it was buried.
    if (FindArt(art->id_) == art) NotePathChanged(art);
    if (art->dictionary_) {
        dictionaries_.Release(IndexOf(art->dictionary_->id_.value));
        ++entriesRevision_;
    }
    if (art->kind_ == ArtKind::kLayerGroup && art->detail_->ownLayer)
        ReleaseLayer(art->detail_->ownLayer);
    arts_.Release(IndexOf(art->id_.value));
}

void Document::ForgetDisposedArt(const Art* root) {
    // The isolated container may lie deep inside the disposed subtree, so its ancestors are
    // searched. Once null, placements without a reference go to the current layer's group.
    if (isolated_ && IsInside(isolated_, root)) isolated_ = nullptr;
}

Status Document::DisposeArt(ArtId id) {
    Art* art = MutableArt(id);
    if (!art) return Status::kBadHandle;
    if (art->kind_ == ArtKind::kLayerGroup) return Status::kWrongArtKind;
    ForgetDisposedArt(art);
    // Read before Unlink clears them: the journal needs the old place to put the art back.
    Art* parent = art->parent_;
    Art* next = art->next_;
    NotePictureChanged(art);
    Unlink(art);
    // With recording on, the record refers to the subtree, which must therefore outlive this call;
    // otherwise it is released at once.
    if (recording_) {
        BurySubtree(art);
        Record(journal::ArtDisposed{art, parent, next});
    } else {
        ReleaseSubtree(art);
    }
    Changed();
    return Status::kOk;
}

Status Document::MoveArt(ArtId id, Placement placement, ArtId reference) {
    Art* art = MutableArt(id);
    if (!art) return Status::kBadHandle;
    if (art->kind_ == ArtKind::kLayerGroup) return Status::kWrongArtKind;
    const bool needsReference =
        placement != Placement::kAboveAll && placement != Placement::kBelowAll;
    const Art* ref = needsReference ? MutableArt(reference) : nullptr;
    Art* parent = nullptr;
    Art* next = nullptr;
    if (const Status s = ResolvePlacement(placement, ref, parent, next); s != Status::kOk) return s;
    // An art moved into itself or its own subtree would close a loop of parents and cut the
    // subtree off from the tree.
    if (IsInside(parent, art)) return Status::kBadParameter;
    // Once unlinked, the art cannot serve as its own next sibling. Among A, B, C, moving B below A
    // resolves to next = B, which becomes C, and B ends up where it was.
    if (next == art) next = art->next_;
    Record(journal::ArtMoved{art, art->parent_, art->next_});
    Unlink(art);
    Link(art, parent, next);
    NotePictureChanged(art);
    Changed();
    return Status::kOk;
}

// The nearest layer group at or above the art decides, so art in a nested layer gets the inner
// one. An unknown id gives the null id.
LayerId Document::LayerOfArt(ArtId id) const {
    for (const Art* a = FindArt(id); a; a = a->parent_)
        if (a->ownLayer()) return a->ownLayer()->id_;
    return LayerId{};
}

Status Document::SetInsertionPoint(ArtId id, Placement placement) {
    const Art* art = FindArt(id);
    if (!art) return Status::kBadHandle;
    if (placement == Placement::kAboveAll || placement == Placement::kBelowAll)
        return Status::kBadParameter;
    Art* parent = nullptr;
    Art* next = nullptr;
    // Resolved only as a check that the placement works with this art; the parent and sibling
    // found are not kept.
    if (const Status s = ResolvePlacement(placement, art, parent, next); s != Status::kOk) return s;
    insertion_ = {id, placement};
    // The current layer follows the insertion point, so that placements without a reference go to
    // the same layer unless a container is isolated.
    current_ = MutableLayer(LayerOfArt(id));
    return Status::kOk;
}

InsertionPoint Document::insertionPoint() const {
    // Disposing an art does not clear insertion_, so its art is looked up on each call; when it is
    // not found, new art goes on top of the current layer.
    if (FindArt(insertion_.art)) return insertion_;
    return {current_->group_->id_, Placement::kInsideOnTop};
}

}  // namespace host::model
