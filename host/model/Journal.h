// The undo journal's records: what each recorded change needs to be taken back.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "Art.h"
#include "Dictionary.h"
#include "Layer.h"
#include "ObjectPool.h"

namespace host::model {

// Objects named here are kept in memory (buried, if disposed) for as long as the record exists.
namespace journal {
struct ArtCreated {
    Art* art;
};
struct ArtDisposed {  // relinked before `next` inside `parent` (at the end when next is null)
    Art* art;
    Art* parent;
    Art* next;
};
struct ArtMoved {
    Art* art;
    Art* parent;
    Art* next;
};
struct ArtChanged {
    Art* art;
    ArtState before;
};
struct EntriesChanged {  // the entries in the document's pool, as an art's content
    Dictionary* dictionary;
    ObjectPool<DictionaryEntries>::Owned before;
};
struct LayerCreated {
    Layer* layer;
};
struct LayerDisposed {  // a sub-layer's group goes back before `groupNext` in the parent's group
    Layer* layer;
    Layer* parent;
    Layer* next;
    Art* groupNext;
    Layer* current;  // the current layer before, which the deletion may have moved
};
struct LayerChanged {
    Layer* layer;
    LayerState before;
};
}  // namespace journal

using JournalEntry =
    std::variant<journal::ArtCreated, journal::ArtDisposed, journal::ArtMoved, journal::ArtChanged,
                 journal::EntriesChanged, journal::LayerCreated, journal::LayerDisposed,
                 journal::LayerChanged>;

// A point in the journal to undo back to; it stays valid until the journal is forgotten.
struct JournalMark {
    uint64_t epoch = 0;
    size_t position = 0;
};

}  // namespace host::model
