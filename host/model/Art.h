// One art object of a document: its place in the tree and everything an edit can change.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "Dictionary.h"
#include "Handles.h"
#include "ObjectPool.h"
#include "PathData.h"
#include "TextData.h"

namespace host::model {

// kLayerGroup is the art group that holds a layer's contents; it is made with its layer only.
enum class ArtKind : uint8_t { kGroup = 1, kPath = 2, kText = 3, kLayerGroup = 4 };

// User attribute bits, as the host numbers them.
inline constexpr uint32_t kArtSelected = 1;
inline constexpr uint32_t kArtLocked = 2;
inline constexpr uint32_t kArtHidden = 4;
inline constexpr uint32_t kArtFullySelected = 8;
inline constexpr uint32_t kArtSelectionBits = kArtSelected | kArtFullySelected;

// Placements, as the host numbers them. The first child of a container is the front-most.
enum class Placement : int32_t {
    kAbove = 1,           // before the reference among its siblings
    kBelow = 2,           // after the reference
    kInsideOnTop = 3,     // first child of the reference
    kInsideOnBottom = 4,  // last child of the reference
    kAboveAll = 5,        // first child of the current container (no reference)
    kBelowAll = 6,        // last child of the current container (no reference)
};

class Art;
class Layer;

// A path's geometry and paint, a text, or nothing (a group); fixed by the art's kind.
using ArtContent = std::variant<std::monostate, PathData, TextData>;

using ContentPool = ObjectPool<ArtContent>;

// The part of an art that edits change and the undo journal copies. The content is copied only
// for an edit that may change it, into the document's pool, so that the many records of names,
// flags and selection stay small.
struct ArtState {
    uint32_t attributes = 0;  // stored bits; see Art::attributes() for the selection bits
    bool showCenter = false;
    std::u16string name;         // empty: the art has no name of its own
    ContentPool::Owned content;  // null: the content is left as it is
};

// What an art keeps out of the line that queries read: the links only edits follow, the layer
// of a layer group, the name and the content.
struct ArtDetail {
    Art* lastChild = nullptr;
    Art* previous = nullptr;
    Layer* ownLayer = nullptr;  // only for a layer group
    std::u16string name;
    ArtContent content;
};

// Queries walk every art of a document and read little of each, so what they read (identity,
// kind, the links of the walk, attributes, leaf counts, dictionary) is one cache line, and the
// rest is in the detail: a walk over arts made one after another reads one line per art, in
// order, since the document keeps its arts side by side in the order they were made.
class alignas(64) Art {
  public:
    // The document keeps each art's detail beside the arts, one per slot (see SlotTable).
    using Detail = ArtDetail;
    explicit Art(ArtDetail* detail) : detail_(detail) {}

    ArtId id() const { return id_; }
    ArtKind kind() const { return kind_; }
    bool isContainer() const { return kind_ == ArtKind::kGroup || kind_ == ArtKind::kLayerGroup; }

    // Tree links; null at the ends. A top-level layer's group has no parent and no siblings.
    const Art* parent() const { return parent_; }
    const Art* firstChild() const { return firstChild_; }
    const Art* lastChild() const { return detail_->lastChild; }
    const Art* previousSibling() const { return detail_->previous; }
    const Art* nextSibling() const { return next_; }

    const std::u16string& name() const { return detail_->name; }
    // Selection of a path or text is one state: selected reports both selection bits. A group's
    // selection bits follow its contents: selected when any path or text inside is selected,
    // fully selected when all are (an empty group is never selected).
    uint32_t attributes() const;
    bool showCenter() const { return showCenter_; }
    const PathData* path() const { return std::get_if<PathData>(&detail_->content); }
    const TextData* text() const { return std::get_if<TextData>(&detail_->content); }
    // The art's dictionary if it was ever asked for, else null.
    const Dictionary* dictionary() const { return dictionary_; }
    // For a layer group, its layer; null for other kinds.
    const Layer* ownLayer() const {
        return kind_ == ArtKind::kLayerGroup ? detail_->ownLayer : nullptr;
    }

    // Paths and texts in this subtree (1 for a path or text itself), and how many are selected.
    uint32_t leafCount() const { return leafCount_; }
    uint32_t selectedLeafCount() const { return selectedLeafCount_; }

    // Makes a freed art as new for the slot's next occupant, keeping its detail and a path's
    // segment storage: the previews a drag makes and takes back at every step then reuse the
    // same memory, instead of leaving the heap between the document's arts scattered.
    void Recycle() {
        id_ = ArtId{};
        parent_ = firstChild_ = next_ = nullptr;
        dictionary_ = nullptr;
        leafCount_ = selectedLeafCount_ = attributes_ = 0;
        kind_ = ArtKind::kGroup;
        showCenter_ = false;
        detail_->lastChild = detail_->previous = nullptr;
        detail_->ownLayer = nullptr;
        detail_->name.clear();
        if (PathData* path = std::get_if<PathData>(&detail_->content)) {
            path->segments.clear();
            path->closed = false;
            path->style = DefaultPathStyle();
        } else {
            detail_->content = std::monostate{};
        }
    }

  private:
    friend class Document;

    // With a pool, the content is copied into it; without, it is left out.
    ArtState State(ContentPool* pool) const {
        return ArtState{attributes_, showCenter_, detail_->name,
                        pool ? pool->MakeOwned(detail_->content) : ContentPool::Owned()};
    }
    void SetState(ArtState state) {
        attributes_ = state.attributes;
        showCenter_ = state.showCenter;
        detail_->name = std::move(state.name);
        if (state.content) detail_->content = std::move(*state.content);
    }

    ArtId id_;
    Art* parent_ = nullptr;
    Art* firstChild_ = nullptr;
    Art* next_ = nullptr;
    Dictionary* dictionary_ = nullptr;
    ArtDetail* detail_;  // the slot's, kept with it
    uint32_t leafCount_ = 0;
    uint32_t selectedLeafCount_ = 0;
    uint32_t attributes_ = 0;  // stored bits; see attributes() for the selection bits
    ArtKind kind_ = ArtKind::kGroup;
    bool showCenter_ = false;
};
static_assert(sizeof(Art) == 64, "an art's queried part is one cache line");

// Whether art is root or lies inside it.
inline bool IsInside(const Art* art, const Art* root) {
    for (; art; art = art->parent())
        if (art == root) return true;
    return false;
}

// The same walk as NextInSubtree, but skipping everything inside `art`.
inline const Art* NextAfterSubtree(const Art* art, const Art* root) {
    for (; art != root; art = art->parent()) {
        if (art->nextSibling()) return art->nextSibling();
    }
    return nullptr;
}
// The next art after `art` in document order (depth first, children in order), staying inside
// the subtree of `root`; null when the walk is done.
inline const Art* NextInSubtree(const Art* art, const Art* root) {
    if (art->firstChild()) return art->firstChild();
    return NextAfterSubtree(art, root);
}

inline uint32_t Art::attributes() const {
    uint32_t bits = attributes_ & ~kArtSelectionBits;
    if (kind_ == ArtKind::kPath || kind_ == ArtKind::kText) {
        if (attributes_ & kArtSelected) bits |= kArtSelectionBits;
    } else {
        if (selectedLeafCount_ > 0) bits |= kArtSelected;
        if (leafCount_ > 0 && selectedLeafCount_ == leafCount_) bits |= kArtFullySelected;
    }
    return bits;
}

}  // namespace host::model
