// Setting up and changing a document as a user of the host would, straight on the model: what
// tests and scripts use to prepare the documents the plug-in then works on. Plug-ins never see
// this; they go through the suites.
//
// Every operation that the model refuses throws std::runtime_error naming the operation and the
// reason, since a set-up that does not happen is a broken test or script, not a case to handle.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/Document.h"

namespace host {

class DocumentEditor {
  public:
    explicit DocumentEditor(model::Document& document) : document_(document) {}
    model::Document& document() const { return document_; }

    // --- layers ---
    // A new top-level layer in front of all others, with the title given.
    model::LayerId AddLayer(std::u16string_view title);
    // A new sub-layer in front of the parent's other sub-layers.
    model::LayerId AddSubLayer(model::LayerId parent, std::u16string_view title);
    // The front-most top-level layer with exactly this title; throws when there is none.
    model::LayerId TopLevelLayer(std::u16string_view title) const;
    model::LayerId FirstLayer() const;
    void SetLayerFlag(model::LayerId layer, model::LayerFlag flag, bool on);
    void SetLayerTitle(model::LayerId layer, std::u16string_view title);
    void SetCurrentLayer(model::LayerId layer);
    void DeleteLayer(model::LayerId layer);
    // The layer's art group, to create art inside a layer.
    model::ArtId LayerGroup(model::LayerId layer) const;

    // --- art; `into` is a group or layer group, null for the top of the current layer ---
    model::ArtId AddGroup(model::ArtId into = {});
    // A closed four-point path with corners (left, bottom), (right, bottom), (right, top),
    // (left, top), in that order, as the host draws a rectangle.
    model::ArtId AddRectangle(const model::Rect& rect, model::ArtId into = {});
    // A straight-sided path through the points.
    model::ArtId AddPath(std::initializer_list<model::Point> points, bool closed,
                         model::ArtId into = {});
    // Horizontal point text, all of it in one font and size.
    model::ArtId AddText(model::Point anchor, std::u16string_view text,
                         std::string_view fontName = "MyriadPro-Regular", double size = 12.0,
                         model::ArtId into = {});
    // New art goes to the back of its container instead of the front.
    void AddAtBack(bool atBack) { atBack_ = atBack; }

    void SetName(model::ArtId art, std::u16string_view name);
    void SetEntry(model::ArtId art, std::string_view key, model::DictionaryEntry value);
    void SetDocumentEntry(std::string_view key, model::DictionaryEntry value);
    void Move(model::ArtId art, model::Placement placement, model::ArtId reference);
    void Delete(model::ArtId art);
    void Lock(model::ArtId art, bool locked);
    void Hide(model::ArtId art, bool hidden);

    // --- selection ---
    void Select(model::ArtId art);
    void Deselect(model::ArtId art);
    void DeselectAll();
    void SelectOnly(model::ArtId art);

    // --- isolation mode ---
    void Isolate(model::ArtId group);
    void LeaveIsolation() { document_.LeaveIsolation(); }

    // --- reading back ---
    std::vector<model::ArtId> Children(model::ArtId container) const;
    const model::Art& ArtOf(model::ArtId art) const;

  private:
    model::ArtId Create(model::ArtKind kind, model::ArtId into);
    model::Placement PlacementFor(model::ArtId into) const;

    model::Document& document_;
    bool atBack_ = false;
};

}  // namespace host
