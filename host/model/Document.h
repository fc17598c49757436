// A document of the stand-in host: layers, the art tree, dictionaries, selection, isolation mode,
// revisions and an undo journal. It knows nothing of suites; the suite layer translates handles
// (see Handles.h) and codes onto these calls.
//
// Document order, used by queries, hit testing and files: top-level layers first to last (front
// to back); inside each layer group, depth first with children in order (front to back); a
// sub-layer's contents come where its group sits among its parent's children.
//
// The current layer receives art placed "above all" or "below all"; in isolation mode the
// isolated group does instead. The insertion point (an art and a placement) is where a user of
// the host program draws; setting it makes the art's layer current.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Art.h"
#include "Dictionary.h"
#include "Handles.h"
#include "Journal.h"
#include "Layer.h"
#include "SlotTable.h"
#include "Status.h"

namespace host::model {

// One query term: art of a kind (any path, text or group when unset; layer groups only when
// asked for by kind) whose attributes masked by `mask` equal `value`.
struct MatchSpec {
    std::optional<ArtKind> kind;
    uint32_t mask = 0;
    uint32_t value = 0;
};

// What SelectedArt asks for.
inline const MatchSpec kSelectedArtSpec{std::nullopt, kArtSelected, kArtSelected};

struct BoundsOptions {
    bool withStroke = true;   // widen paths by half their stroke width when stroked
    bool skipHidden = false;  // leave hidden art out of group bounds
};

struct InsertionPoint {
    ArtId art;
    Placement placement = Placement::kInsideOnTop;
};

class Document {
  public:
    // A new document holds one top-level layer, "Layer 1", which is current.
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Process-unique, part of every handle of this document.
    uint32_t serial() const { return serial_; }

    // Resolution: null for the null handle, a disposed object, another document's handle.
    const Art* FindArt(ArtId id) const { return MutableArt(id); }
    const Layer* FindLayer(LayerId id) const;
    const Dictionary* FindDictionary(DictionaryId id) const;
    size_t artCount() const { return arts_.liveCount(); }  // layer groups included

    // --- Art tree (ArtTree.cpp) ---
    // Groups and paths; text is made by NewPointText. Layer groups come with InsertLayer.
    Result<ArtId> NewArt(ArtKind kind, Placement placement, ArtId reference);
    Result<ArtId> NewPointText(Placement placement, ArtId reference, Point anchor);
    // Creates at the insertion point.
    Result<ArtId> NewArtAtInsertionPoint(ArtKind kind);
    // Disposes the art with everything inside it. Layer groups go only with their layer.
    Status DisposeArt(ArtId id);
    // Moves an art (not a layer group) to a new place; not into itself.
    Status MoveArt(ArtId id, Placement placement, ArtId reference);
    // The innermost layer holding the art (a layer group's own layer); null for a bad handle.
    LayerId LayerOfArt(ArtId id) const;
    Status SetInsertionPoint(ArtId art, Placement placement);
    // The stored point while its art lives, else the top of the current layer.
    InsertionPoint insertionPoint() const;

    // --- Art properties (ArtProperties.cpp) ---
    Status SetArtName(ArtId id, std::u16string name);
    // Sets the bits in mask to those of value. On a group, the selection bits select or
    // deselect everything inside it.
    Status SetArtAttributes(ArtId id, uint32_t mask, uint32_t value);
    Status SetShowCenter(ArtId id, bool show);
    // Path edits; kWrongArtKind on other art. New segments are at (0,0), corner.
    Status SetSegmentCount(ArtId id, size_t count);
    Status SetSegments(ArtId id, size_t first, std::span<const Segment> segments);
    Status SetPathClosed(ArtId id, bool closed);
    Status SetPathStyle(ArtId id, const PathStyle& style);
    // Text edits; kWrongArtKind on other art.
    Status SetTextAnchor(ArtId id, Point anchor);
    Status ClearText(ArtId id);
    Status InsertText(ArtId id, size_t position, std::u16string_view text);
    // Removes the UTF-16 units [begin, end).
    Status RemoveText(ArtId id, size_t begin, size_t end);
    Status ApplyCharacterFeatures(ArtId id, size_t begin, size_t end, const FeatureChange& change);
    // Paths from their anchors and control points, text from the stand-in metrics, groups from
    // what they hold; kNoBounds for an empty group or a path without segments.
    Result<Rect> ArtBounds(ArtId id, const BoundsOptions& options) const;
    // True when the art and every container and layer above it are neither locked nor hidden.
    bool IsArtEditable(ArtId id) const;
    // True when the art, or a container above it, is locked, or a layer above it is not
    // editable: the application refuses to change such art, or to place art inside it.
    bool IsArtLocked(ArtId id) const;
    // Whether art placed there would land inside locked art (as IsArtLocked for the container
    // the placement resolves to); false for a placement that does not resolve.
    bool IsPlacementLocked(Placement placement, ArtId reference) const;

    // --- Queries (MatchingArt.cpp) ---
    // Every art matching any of the rules, in document order, each once, whatever the layer flags.
    std::vector<ArtId> MatchingArt(std::span<const MatchSpec> specs) const;
    // The same answer given one art at a time: f(ArtId) for each, in document order.
    template <class F>
    void ForEachMatchingArt(std::span<const MatchSpec> specs, F&& f) const;
    std::vector<ArtId> SelectedArt() const;
    // The front-most visible path or text whose bounds, widened by tolerance, hold the point.
    ArtId HitTest(Point point, double tolerance) const;

    // --- Layers (Layers.cpp) ---
    // kAboveAll / kBelowAll: first / last top-level layer (reference ignored); kAbove / kBelow:
    // beside the reference; kInsideOnTop / kInsideOnBottom: first / last sub-layer of it.
    // Refused in isolation mode. The new layer is visible, editable and printed, and titled
    // "Layer N" with N one more than the number of layers.
    Result<LayerId> InsertLayer(LayerId reference, Placement placement);
    // Disposes the layer with its art and sub-layers; the last top-level layer stays.
    Status DeleteLayer(LayerId id);
    Status SetLayerTitle(LayerId id, std::u16string title);
    Status SetLayerFlag(LayerId id, LayerFlag flag, bool on);
    const Layer* firstLayer() const { return firstLayer_; }
    const Layer* lastLayer() const { return lastLayer_; }
    size_t topLevelLayerCount() const;
    const Layer* TopLevelLayer(size_t index) const;
    // The first layer with exactly this title in document order, sub-layers included.
    const Layer* FindLayerByTitle(std::u16string_view title) const;
    LayerId currentLayer() const;
    Status SetCurrentLayer(LayerId id);

    // --- Dictionaries (Dictionaries.cpp) ---
    // The art's dictionary, made empty on first access (which is not a change of the document).
    Result<DictionaryId> ArtDictionary(ArtId id);
    // Whether the art has a dictionary holding an entry, or nothing for a bad handle. The answer
    // is kept beside the art's slot, so that asking it of every art does not read the arts.
    std::optional<bool> ArtHasEntries(ArtId id) const {
        Slot slot;
        if (!SlotOf(id, slot)) return {};
        const std::optional<uint8_t> tag = arts_.FindTag(slot.index, slot.generation);
        if (!tag) return {};
        return *tag != 0;
    }
    DictionaryId documentDictionary() const { return documentDictionary_->id(); }
    // Changes to this one are not recorded in the undo journal.
    DictionaryId nonRecordedDictionary() const { return nonRecordedDictionary_->id(); }
    Status SetEntry(DictionaryId id, DictionaryKey key, DictionaryEntry entry);
    // kNotFound when the key is absent.
    Status DeleteEntry(DictionaryId id, DictionaryKey key);

    // --- Isolation mode (Document.cpp) ---
    // Only a group (not a layer group) can be isolated; entering again moves the isolation.
    Status EnterIsolation(ArtId group);
    void LeaveIsolation();
    bool inIsolationMode() const { return isolated_ != nullptr; }
    ArtId isolatedArt() const;

    // --- Revisions (Document.cpp) ---
    // Advances on every change of content (art, layers, entries; not selection).
    uint64_t revision() const { return revision_; }
    // Advances whenever the set of selected art changes.
    uint64_t selectionRevision() const { return selectionRevision_; }
    bool modified() const { return revision_ != savedRevision_; }
    void MarkSaved() { savedRevision_ = revision_; }

    // --- Path changes (ArtTree.cpp, ArtProperties.cpp) ---
    // Every path that may have changed its anchor points or whether it is in the document
    // since a reader last looked: its segments set, an undo or redo that changed them, or
    // disposed, buried or revived with its container or layer. Numbered from the document's
    // start in the order of the changes; only the newest are kept (at least as many as the
    // document has arts), so a reader that is behind `first` has missed some.
    struct PathChanges {
        uint64_t first = 0;  // the number of paths[0]
        std::span<const ArtId> paths;
    };
    PathChanges pathChanges() const { return {pathChangesFirst_, pathChanges_}; }

    // --- Picture changes (ArtTree.cpp, ArtProperties.cpp, Journal.cpp) ---
    // Every art whose drawing or place in the tree may have changed since a reader last looked:
    // made, disposed, moved, edited, or any of these undone or redone. A disposed container is
    // noted alone, not with what it holds. Numbered and kept as the path changes are. Changes of
    // layers (made, deleted, titled, shown or hidden, and their undoing) are not in the list;
    // they advance layersRevision instead, after which a reader draws the whole picture again.
    struct PictureChanges {
        uint64_t first = 0;  // the number of arts[0]
        std::span<const ArtId> arts;
    };
    PictureChanges pictureChanges() const { return {pictureChangesFirst_, pictureChanges_}; }
    uint64_t layersRevision() const { return layersRevision_; }
    // Advances whenever an art may have gained or lost dictionary entries, or an art with a
    // dictionary came or went: what counts the document's frames needs to be read again.
    uint64_t entriesRevision() const { return entriesRevision_; }

    // --- Undo journal (Journal.cpp) ---
    // Starts recording if it was not and names the present point. Everything above is recorded
    // except the non-recorded dictionary, the insertion point, isolation mode and the current
    // layer (which only an undone layer deletion puts back).
    JournalMark Mark();
    // Takes back every recorded change made after the mark, newest first; the mark stays
    // usable and recording goes on. kBadParameter for a mark from before ForgetJournal.
    // With keepRedo the changes taken back are kept for Redo until a new change is recorded.
    Status UndoToMark(JournalMark mark, bool keepRedo = false);
    // Makes again the changes of the newest undo kept for redo, recording them as before; false
    // when there is none.
    bool Redo();
    bool canRedo() const { return !redo_.empty(); }
    // Drops what is kept for redo (the objects it alone holds are freed).
    void ForgetRedo();
    // Drops all records (disposed objects are freed for good) and stops recording.
    void ForgetJournal();
    bool recording() const { return recording_; }

  private:
    // Kind and document, the top bits of every handle value of this document of that kind.
    uint64_t Prefix(ObjectKind kind) const {
        return (uint64_t{static_cast<uint8_t>(kind)} << handle_layout::kDocumentBits) | serial_;
    }
    struct Slot {
        uint32_t index;
        uint32_t generation;
    };
    // The slot a handle names, or nothing for a handle of another kind or document: kind and
    // document are compared as one prefix of the value.
    template <ObjectKind K>
    bool SlotOf(Id<K> id, Slot& slot) const {
        using namespace handle_layout;
        if (id.value >> (kIndexBits + kGenerationBits) != Prefix(K)) return false;
        slot = {static_cast<uint32_t>(id.value >> kGenerationBits) & kMaxIndex,
                static_cast<uint32_t>(id.value) & kMaxGeneration};
        return true;
    }
    // A generation of 0 (no handle) never matches a slot's.
    template <ObjectKind K, class T>
    T* Resolve(const SlotTable<T>& table, Id<K> id) const {
        Slot slot;
        return SlotOf(id, slot) ? table.Find(slot.index, slot.generation) : nullptr;
    }
    Art* MutableArt(ArtId id) const { return Resolve(arts_, id); }
    Layer* MutableLayer(LayerId id) const;
    Dictionary* MutableDictionary(DictionaryId id) const;
    template <ObjectKind K>
    Id<K> MakeId(uint32_t index, uint32_t generation) const;

    // ArtTree.cpp
    Result<Art*> AddArt(ArtKind kind);
    Status ResolvePlacement(Placement placement, const Art* reference, Art*& parent,
                            Art*& next) const;
    void Link(Art* art, Art* parent, Art* next);
    void Unlink(Art* art);
    void AdjustCounts(Art* from, int64_t leaves, int64_t selected);
    void BurySubtree(Art* root);
    void ReviveSubtree(Art* root);
    void ReleaseSubtree(Art* root);
    void ReleaseArt(Art* art);
    void ForgetDisposedArt(const Art* root);
    Result<ArtId> Place(Art* art, Placement placement, ArtId reference);
    void NotePathChanged(const Art* art);
    void NotePictureChanged(const Art* art);

    // ArtProperties.cpp
    // What an edit may change of an art, and so what its record copies: the content is copied
    // only for an edit of a path's geometry or paint or of a text.
    enum class EditScope : uint8_t { kOwnState, kContent };
    template <class Edit>
    Status EditArt(ArtId id, EditScope scope, Edit&& edit);
    void SetLeafSelected(Art* art, bool selected);
    void RestoreState(Art* art, ArtState state);

    // Layers.cpp
    void LinkLayer(Layer* layer, Layer* parent, Layer* next);
    void UnlinkLayer(Layer* layer);
    void ReleaseLayer(Layer* layer);

    // Dictionaries.cpp: after every change of a dictionary's entries, for ArtHasEntries.
    void NoteEntries(const Dictionary* dictionary);
    // Before a change of a recorded dictionary's entries, when recording.
    void RecordEntries(Dictionary* dictionary);

    // Journal.cpp
    void Record(JournalEntry entry);
    // Takes the entry's change back and gives the record that makes it again.
    JournalEntry Undo(JournalEntry& entry);
    void Forget(JournalEntry& entry);

    void Changed() { ++revision_; }
    void SelectionChanged() { ++selectionRevision_; }

    uint32_t serial_;
    SlotTable<Art> arts_;
    SlotTable<Layer> layers_;
    SlotTable<Dictionary> dictionaries_;
    Layer* firstLayer_ = nullptr;
    Layer* lastLayer_ = nullptr;
    Layer* current_ = nullptr;
    InsertionPoint insertion_;
    Art* isolated_ = nullptr;
    Dictionary* documentDictionary_ = nullptr;
    Dictionary* nonRecordedDictionary_ = nullptr;
    uint64_t revision_ = 0;
    uint64_t savedRevision_ = 0;
    uint64_t selectionRevision_ = 0;
    // The journal's copies of contents and entries; before the records, which give them back.
    ContentPool contents_;
    ObjectPool<DictionaryEntries> entryCopies_;
    std::vector<JournalEntry> journal_;
    // Per kept undo, the records that make its changes again, in the order they were undone.
    std::vector<std::vector<JournalEntry>> redo_;
    bool recording_ = false;
    uint64_t journalEpoch_ = 1;
    std::vector<ArtId> pathChanges_;
    uint64_t pathChangesFirst_ = 0;
    std::vector<ArtId> pictureChanges_;
    uint64_t pictureChangesFirst_ = 0;
    uint64_t layersRevision_ = 0;
    uint64_t entriesRevision_ = 0;
};

namespace matching {
// Whether the art is of the rule's kind and its attributes match; a rule of any kind with no
// mask is every art but layer groups.
inline bool Matches(const Art& art, const MatchSpec& spec) {
    if (spec.kind ? art.kind() != *spec.kind : art.kind() == ArtKind::kLayerGroup) return false;
    return spec.mask == 0 || (art.attributes() & spec.mask) == (spec.value & spec.mask);
}

// Whether the rule matches every art but layer groups, whatever its attributes.
inline bool MatchesEverything(const MatchSpec& spec) { return !spec.kind && spec.mask == 0; }

// Whether the request matches only art whose selection bits are set. An art has them exactly
// when a path or text inside it (or itself) is selected, which its selected-leaf count tells.
inline bool NeedsSelection(const MatchSpec& spec) {
    return (spec.mask & spec.value & kArtSelectionBits) != 0;
}
}  // namespace matching

template <class F>
void Document::ForEachMatchingArt(std::span<const MatchSpec> specs, F&& f) const {
    if (specs.empty()) return;
    // A query for selected art skips every subtree without a selected path or text, so it
    // costs in proportion to the selection and the art beside it, not to the document.
    const bool selectedOnly = std::all_of(specs.begin(), specs.end(), matching::NeedsSelection);
    const bool everything = std::any_of(specs.begin(), specs.end(), matching::MatchesEverything);
    for (const Layer* layer = firstLayer_; layer; layer = layer->next()) {
        const Art* root = layer->group();
        for (const Art* art = root; art;) {
            if (selectedOnly && art->selectedLeafCount() == 0) {
                art = NextAfterSubtree(art, root);
                continue;
            }
            if (everything) {
                if (art->kind() != ArtKind::kLayerGroup) f(art->id());
                art = NextInSubtree(art, root);
                continue;
            }
            for (const MatchSpec& spec : specs) {
                if (matching::Matches(*art, spec)) {
                    f(art->id());
                    break;
                }
            }
            art = NextInSubtree(art, root);
        }
    }
}

template <ObjectKind K>
Id<K> Document::MakeId(uint32_t index, uint32_t generation) const {
    return Id<K>{PackHandle({K, serial_, index, generation})};
}

}  // namespace host::model
