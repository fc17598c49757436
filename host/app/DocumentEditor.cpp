/*
 * Runs edits on the model and turns a refused one into an exception, so callers get plain ids and
 * have no status to check. New art gets its place from PlacementFor, which combines the target
 * container with the front-or-back switch held in the editor. Operations with several steps create
 * the layer or art first and fill it afterwards; when a later step throws, nothing here takes the
 * new object out again.
 */
#include "DocumentEditor.h"

#include <stdexcept>

namespace host {
namespace {

// Does nothing on kOk. A failed move, for example, throws "document edit MoveArt failed: "
// followed by the status name.
void Require(model::Status status, const char* operation) {
    if (status != model::Status::kOk)
        throw std::runtime_error(std::string("document edit ") + operation +
                                 " failed: " + model::StatusName(status));
}

template <class T>
T Require(model::Result<T> result, const char* operation) {
    // Checks the status before value() is read, so a refused result throws here and its value is
    // not touched.
    Require(result.status(), operation);
    return result.value();
}

}  // namespace

model::LayerId DocumentEditor::AddLayer(std::u16string_view title) {
    const model::LayerId layer =
        Require(document_.InsertLayer(model::LayerId{}, model::Placement::kAboveAll), "AddLayer");
    SetLayerTitle(layer, title);
    return layer;
}

model::LayerId DocumentEditor::AddSubLayer(model::LayerId parent, std::u16string_view title) {
    const model::LayerId layer =
        Require(document_.InsertLayer(parent, model::Placement::kInsideOnTop), "AddSubLayer");
    SetLayerTitle(layer, title);
    return layer;
}

// Follows next() from the first layer and does not enter sub-layers. When titles repeat, the first
// match in that order wins.
model::LayerId DocumentEditor::TopLevelLayer(std::u16string_view title) const {
    for (const model::Layer* layer = document_.firstLayer(); layer; layer = layer->next())
        if (layer->title() == title) return layer->id();
    throw std::runtime_error("no top-level layer has the title asked for");
}

model::LayerId DocumentEditor::FirstLayer() const { return document_.firstLayer()->id(); }

void DocumentEditor::SetLayerFlag(model::LayerId layer, model::LayerFlag flag, bool on) {
    Require(document_.SetLayerFlag(layer, flag, on), "SetLayerFlag");
}

void DocumentEditor::SetLayerTitle(model::LayerId layer, std::u16string_view title) {
    Require(document_.SetLayerTitle(layer, std::u16string(title)), "SetLayerTitle");
}

void DocumentEditor::SetCurrentLayer(model::LayerId layer) {
    Require(document_.SetCurrentLayer(layer), "SetCurrentLayer");
}

void DocumentEditor::DeleteLayer(model::LayerId layer) {
    Require(document_.DeleteLayer(layer), "DeleteLayer");
}

model::ArtId DocumentEditor::LayerGroup(model::LayerId layer) const {
    const model::Layer* found = document_.FindLayer(layer);
    // The status passed is not kOk, so this always throws and found is not null below.
    if (!found) Require(model::Status::kBadHandle, "LayerGroup");
    return found->group()->id();
}

// A null target needs the document-wide placements, a given container the inside ones. With
// atBack_ set, null gives kBelowAll and a group gives kInsideOnBottom.
model::Placement DocumentEditor::PlacementFor(model::ArtId into) const {
    if (!into) return atBack_ ? model::Placement::kBelowAll : model::Placement::kAboveAll;
    return atBack_ ? model::Placement::kInsideOnBottom : model::Placement::kInsideOnTop;
}

model::ArtId DocumentEditor::Create(model::ArtKind kind, model::ArtId into) {
    return Require(document_.NewArt(kind, PlacementFor(into), into), "NewArt");
}

model::ArtId DocumentEditor::AddGroup(model::ArtId into) {
    return Create(model::ArtKind::kGroup, into);
}

model::ArtId DocumentEditor::AddRectangle(const model::Rect& r, model::ArtId into) {
    // Four points are enough: the closed flag joins (left, top) back to (left, bottom).
    return AddPath({{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}},
                   true, into);
}

model::ArtId DocumentEditor::AddPath(std::initializer_list<model::Point> points, bool closed,
                                     model::ArtId into) {
    const model::ArtId path = Create(model::ArtKind::kPath, into);
    std::vector<model::Segment> segments;
    segments.reserve(points.size());
    // Both handles lie on the anchor itself, which keeps the sides straight.
    for (const model::Point& p : points) segments.push_back({p, p, p, true});
    // The count comes first so that the segments written from index 0 have places to go; a
    // rectangle makes room for four.
    Require(document_.SetSegmentCount(path, segments.size()), "SetSegmentCount");
    Require(document_.SetSegments(path, 0, segments), "SetSegments");
    Require(document_.SetPathClosed(path, closed), "SetPathClosed");
    return path;
}

model::ArtId DocumentEditor::AddText(model::Point anchor, std::u16string_view text,
                                     std::string_view fontName, double size, model::ArtId into) {
    const model::ArtId art =
        Require(document_.NewPointText(PlacementFor(into), into, anchor), "NewPointText");
    // The text goes in before the styling, because the range styled below has to exist. For u"abc"
    // it runs from 0 to 3, counted in UTF-16 units.
    Require(document_.InsertText(art, 0, text), "InsertText");
    model::FeatureChange change;
    change.fontName = std::string(fontName);
    change.size = size;
    Require(document_.ApplyCharacterFeatures(art, 0, text.size(), change),
            "ApplyCharacterFeatures");
    return art;
}

void DocumentEditor::SetName(model::ArtId art, std::u16string_view name) {
    Require(document_.SetArtName(art, std::u16string(name)), "SetArtName");
}

void DocumentEditor::SetEntry(model::ArtId art, std::string_view key,
                              model::DictionaryEntry value) {
    // Entries belong to a dictionary rather than to the art, so its id is fetched first; a failure
    // there throws before anything is stored.
    const model::DictionaryId dictionary = Require(document_.ArtDictionary(art), "ArtDictionary");
    Require(document_.SetEntry(dictionary, model::InternKey(key), std::move(value)), "SetEntry");
}

void DocumentEditor::SetDocumentEntry(std::string_view key, model::DictionaryEntry value) {
    Require(
        document_.SetEntry(document_.documentDictionary(), model::InternKey(key), std::move(value)),
        "SetEntry");
}

void DocumentEditor::Move(model::ArtId art, model::Placement placement, model::ArtId reference) {
    Require(document_.MoveArt(art, placement, reference), "MoveArt");
}

void DocumentEditor::Delete(model::ArtId art) { Require(document_.DisposeArt(art), "DisposeArt"); }

void DocumentEditor::Lock(model::ArtId art, bool locked) {
    // The second argument names the bit to change and the third its new value, so unlocking passes
    // kArtLocked with 0.
    Require(document_.SetArtAttributes(art, model::kArtLocked, locked ? model::kArtLocked : 0),
            "SetArtAttributes");
}

void DocumentEditor::Hide(model::ArtId art, bool hidden) {
    Require(document_.SetArtAttributes(art, model::kArtHidden, hidden ? model::kArtHidden : 0),
            "SetArtAttributes");
}

void DocumentEditor::Select(model::ArtId art) {
    Require(document_.SetArtAttributes(art, model::kArtSelected, model::kArtSelected),
            "SetArtAttributes");
}

void DocumentEditor::Deselect(model::ArtId art) {
    // Clears the whole selection mask, while Select sets kArtSelected alone.
    Require(document_.SetArtAttributes(art, model::kArtSelectionBits, 0), "SetArtAttributes");
}

void DocumentEditor::DeselectAll() {
    for (model::ArtId art : document_.SelectedArt()) Deselect(art);
}

void DocumentEditor::SelectOnly(model::ArtId art) {
    // Has to run before Select, or it would clear the new selection too.
    DeselectAll();
    Select(art);
}

void DocumentEditor::Isolate(model::ArtId group) {
    Require(document_.EnterIsolation(group), "EnterIsolation");
}

std::vector<model::ArtId> DocumentEditor::Children(model::ArtId container) const {
    std::vector<model::ArtId> children;
    // Lists direct children in sibling order, without descending into nested groups. An empty
    // container gives an empty list; an unknown id throws in ArtOf.
    for (const model::Art* child = ArtOf(container).firstChild(); child;
         child = child->nextSibling())
        children.push_back(child->id());
    return children;
}

const model::Art& DocumentEditor::ArtOf(model::ArtId art) const {
    const model::Art* found = document_.FindArt(art);
    if (!found) Require(model::Status::kBadHandle, "ArtOf");
    return *found;
}

}  // namespace host
