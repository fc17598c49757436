// A layer: a title, four flags, an art group, and possibly sub-layers.
#pragma once

#include <string>

#include "Handles.h"

namespace host::model {

class Art;

struct LayerState {
    std::u16string title;
    bool visible = true;
    bool editable = true;  // false: locked
    bool printed = true;
    bool isTemplate = false;
};

enum class LayerFlag { kVisible, kEditable, kPrinted, kTemplate };

// Sub-layers are ordered front to back like arts; a sub-layer's group sits among the arts of its
// parent layer's group, in the same order as the sub-layer list.
class Layer {
  public:
    LayerId id() const { return id_; }
    const std::u16string& title() const { return state_.title; }
    bool visible() const { return state_.visible; }
    bool editable() const { return state_.editable; }
    bool printed() const { return state_.printed; }
    bool isTemplate() const { return state_.isTemplate; }
    bool flag(LayerFlag flag) const;

    // The layer's art group: the first art of the layer, the container of its contents.
    const Art* group() const { return group_; }
    const Layer* parent() const { return parent_; }  // null for a top-level layer
    const Layer* previous() const { return previous_; }
    const Layer* next() const { return next_; }
    const Layer* firstSubLayer() const { return firstSub_; }
    const Layer* lastSubLayer() const { return lastSub_; }

  private:
    friend class Document;

    LayerId id_;
    LayerState state_;
    Art* group_ = nullptr;
    Layer* parent_ = nullptr;
    Layer* previous_ = nullptr;
    Layer* next_ = nullptr;
    Layer* firstSub_ = nullptr;
    Layer* lastSub_ = nullptr;
};

}  // namespace host::model
