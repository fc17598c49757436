// The layer list: top-level order, sub-layers, titles, flags and the current layer.
#include <string>

#include "Document.h"

namespace host::model {
namespace {

// The digits are ASCII, so each one widens to a single UTF-16 unit: 12 gives "Layer 12".
std::u16string DefaultTitle(size_t number) {
    std::u16string title = u"Layer ";
    for (char c : std::to_string(number)) title.push_back(static_cast<char16_t>(c));
    return title;
}

// Climbs the parent links starting from `layer` itself, so a layer counts as within itself.
bool IsWithin(const Layer* layer, const Layer* ancestor) {
    for (; layer; layer = layer->parent())
        if (layer == ancestor) return true;
    return false;
}

}  // namespace

bool Layer::flag(LayerFlag which) const {
    switch (which) {
        case LayerFlag::kVisible:
            return state_.visible;
        case LayerFlag::kEditable:
            return state_.editable;
        case LayerFlag::kPrinted:
            return state_.printed;
        case LayerFlag::kTemplate:
            return state_.isTemplate;
    }
    return false;
}

Result<LayerId> Document::InsertLayer(LayerId reference, Placement placement) {
    if (isolated_) return Status::kRefused;
    Layer* parent = nullptr;
    Layer* next = nullptr;
    Art* groupNext = nullptr;  // where a sub-layer's group goes in its parent's group
    Layer* ref = nullptr;
    // The two document-wide placements ignore `reference`, so an invalid handle is accepted with
    // them.
    if (placement != Placement::kAboveAll && placement != Placement::kBelowAll) {
        ref = MutableLayer(reference);
        if (!ref) return Status::kBadHandle;
    }
    switch (placement) {
        case Placement::kAboveAll:
            next = firstLayer_;
            break;
        case Placement::kBelowAll:
            break;
        case Placement::kAbove:
            parent = ref->parent_;
            next = ref;
            groupNext = ref->group_;
            break;
        case Placement::kBelow:
            parent = ref->parent_;
            next = ref->next_;
            // The new group goes directly after the reference's group, ahead of any art that
            // follows. With the parent's group holding G1, art B, G2, a layer placed below G1's
            // gives G1, new, B, G2, which still agrees with the sub-layer order.
            groupNext = ref->group_->next_;
            break;
        case Placement::kInsideOnTop:
            parent = ref;
            next = ref->firstSub_;
            // The first child may be an ordinary art, so the new group lands in front of all the
            // parent's contents, not just in front of its sub-layers' groups.
            groupNext = ref->group_->firstChild_;
            break;
        case Placement::kInsideOnBottom:
            parent = ref;
            break;
        default:
            return Status::kBadParameter;
    }
    Result<Art*> group = AddArt(ArtKind::kLayerGroup);
    if (!group.ok()) return group.status();
    const auto place = layers_.Emplace();
    if (!place) {
        // The group is made but linked nowhere yet, so it is given back here or nothing would own
        // it.
        ReleaseArt(group.value());
        return Status::kLimitReached;
    }
    Layer* layer = layers_.Find(place->index, place->generation);
    layer->id_ = MakeId<ObjectKind::kLayer>(place->index, place->generation);
    layer->group_ = group.value();
    // The count already includes the layer just emplaced, so the first one is "Layer 1". Titles in
    // use are not checked, so a default title may repeat one.
    layer->state_.title = DefaultTitle(layers_.liveCount());
    group.value()->detail_->ownLayer = layer;
    LinkLayer(layer, parent, next);
    // Only a sub-layer's group is linked among other arts; a top-level layer's group has no parent
    // group.
    if (parent) Link(layer->group_, parent->group_, groupNext);
    Record(journal::LayerCreated{layer});
    ++layersRevision_;
    Changed();
    return layer->id_;
}

// The references choose the parent's list ends or the document's, so one body serves both lists. A
// null `next` appends. Linking C before B in A, B sets C's previous to A, then A's next and B's
// previous to C; B's old previous link must be read before it is overwritten.
void Document::LinkLayer(Layer* layer, Layer* parent, Layer* next) {
    Layer*& first = parent ? parent->firstSub_ : firstLayer_;
    Layer*& last = parent ? parent->lastSub_ : lastLayer_;
    layer->parent_ = parent;
    layer->next_ = next;
    layer->previous_ = next ? next->previous_ : last;
    (layer->previous_ ? layer->previous_->next_ : first) = layer;
    (next ? next->previous_ : last) = layer;
}

void Document::UnlinkLayer(Layer* layer) {
    Layer*& first = layer->parent_ ? layer->parent_->firstSub_ : firstLayer_;
    Layer*& last = layer->parent_ ? layer->parent_->lastSub_ : lastLayer_;
    (layer->previous_ ? layer->previous_->next_ : first) = layer->next_;
    (layer->next_ ? layer->next_->previous_ : last) = layer->previous_;
    // The parent stays recorded so that a current layer inside can fall back to it.
    layer->previous_ = layer->next_ = nullptr;
    // The current layer may lie deep inside the removed one; its own parent links are intact, so
    // the climb still finds it. The list ends were updated above, so firstLayer_ is already a
    // remaining layer.
    if (current_ && IsWithin(current_, layer))
        current_ = layer->parent_ ? layer->parent_ : firstLayer_;
}

void Document::ReleaseLayer(Layer* layer) {
    layers_.Release(UnpackHandle(layer->id_.value)->index);
}

Status Document::DeleteLayer(LayerId id) {
    Layer* layer = MutableLayer(id);
    if (!layer) return Status::kBadHandle;
    // Equal ends mean this is the only top-level layer. Keeping it leaves UnlinkLayer a layer to
    // fall back to, which currentLayer() relies on.
    if (!layer->parent_ && firstLayer_ == lastLayer_) return Status::kRefused;
    Art* group = layer->group_;
    ForgetDisposedArt(group);
    // These are read before unlinking, which clears the layer's sibling links and may move
    // current_; the undo record needs the old values.
    Layer* parent = layer->parent_;
    Layer* next = layer->next_;
    Art* groupNext = group->next_;
    Layer* current = current_;
    UnlinkLayer(layer);
    Unlink(group);
    // While recording, the journal entry points at the layer and its arts, so they are buried
    // rather than released.
    if (recording_) {
        BurySubtree(group);
        Record(journal::LayerDisposed{layer, parent, next, groupNext, current});
    } else {
        ReleaseSubtree(group);
    }
    ++layersRevision_;
    Changed();
    return Status::kOk;
}

Status Document::SetLayerTitle(LayerId id, std::u16string title) {
    Layer* layer = MutableLayer(id);
    if (!layer) return Status::kBadHandle;
    if (layer->state_.title == title) return Status::kOk;
    // Recorded before the assignment, since the entry copies the state as it stands now.
    Record(journal::LayerChanged{layer, layer->state_});
    layer->state_.title = std::move(title);
    ++layersRevision_;
    Changed();
    return Status::kOk;
}

Status Document::SetLayerFlag(LayerId id, LayerFlag flag, bool on) {
    Layer* layer = MutableLayer(id);
    if (!layer) return Status::kBadHandle;
    // Setting a flag to its present value adds no undo record and leaves the revision alone.
    if (layer->flag(flag) == on) return Status::kOk;
    Record(journal::LayerChanged{layer, layer->state_});
    switch (flag) {
        case LayerFlag::kVisible:
            layer->state_.visible = on;
            break;
        case LayerFlag::kEditable:
            layer->state_.editable = on;
            break;
        case LayerFlag::kPrinted:
            layer->state_.printed = on;
            break;
        case LayerFlag::kTemplate:
            layer->state_.isTemplate = on;
            break;
    }
    ++layersRevision_;
    Changed();
    return Status::kOk;
}

size_t Document::topLevelLayerCount() const {
    size_t count = 0;
    for (const Layer* layer = firstLayer_; layer; layer = layer->next()) ++count;
    return count;
}

// Index 0 is the front layer; an index at or past the count runs off the list and gives null.
const Layer* Document::TopLevelLayer(size_t index) const {
    const Layer* layer = firstLayer_;
    for (; layer && index > 0; --index) layer = layer->next();
    return layer;
}

// Searches depth first, front to back, a layer before its sub-layers, and returns the first match.
// For A holding A1, followed by B, the order is A, A1, B.
const Layer* Document::FindLayerByTitle(std::u16string_view title) const {
    const Layer* layer = firstLayer_;
    while (layer) {
        if (layer->title() == title) return layer;
        if (layer->firstSubLayer()) {
            layer = layer->firstSubLayer();
            continue;
        }
        while (layer && !layer->next()) layer = layer->parent();
        // Null here means the climb passed the last top-level layer, which ends the search.
        if (layer) layer = layer->next();
    }
    return nullptr;
}

LayerId Document::currentLayer() const { return current_->id_; }

// Choosing a layer is neither recorded nor reported through Changed(), so it adds no undo record.
Status Document::SetCurrentLayer(LayerId id) {
    Layer* layer = MutableLayer(id);
    if (!layer) return Status::kBadHandle;
    current_ = layer;
    insertion_ = {};
    return Status::kOk;
}

}  // namespace host::model
