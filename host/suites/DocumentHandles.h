// Handles of document objects, as the document suites hand them out and take them back.
//
// Art and layer handles are the model's identities (see model/Handles.h) cast to the opaque
// pointer types: resolving one is a constant-time table lookup in the current document, and a
// disposed, closed-document or made-up value simply does not resolve (kBadHandleErr).
// Dictionary references carry the dictionary's identity too, and every reference handed out is
// counted in the ledger; a reference stays releasable after its dictionary is gone, but reading
// or writing through it then answers kBadHandleErr.
#pragma once

#include <cstdint>

#include "AIArtSuite.h"
#include "AIDocumentSuite.h"
#include "HostApp.h"
#include "HostFailure.h"
#include "HostHandles.h"
#include "model/Document.h"

namespace host {

static_assert(sizeof(void*) == sizeof(uint64_t), "handles carry 64-bit model identities");

template <class Handle, model::ObjectKind K>
Handle HandleOf(model::Id<K> id) {
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(id.value));
}
template <model::ObjectKind K, class Handle>
model::Id<K> IdOf(Handle handle) {
    return model::Id<K>{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle))};
}

inline AIArtHandle ArtHandle(model::ArtId id) { return HandleOf<AIArtHandle>(id); }
inline AILayerHandle LayerHandle(model::LayerId id) { return HandleOf<AILayerHandle>(id); }
inline AIArtHandle ArtHandle(const model::Art* art) { return art ? ArtHandle(art->id()) : nullptr; }
inline AILayerHandle LayerHandle(const model::Layer* layer) {
    return layer ? LayerHandle(layer->id()) : nullptr;
}
inline model::ArtId ArtIdOf(AIArtHandle handle) { return IdOf<model::ObjectKind::kArt>(handle); }
inline model::LayerId LayerIdOf(AILayerHandle handle) {
    return IdOf<model::ObjectKind::kLayer>(handle);
}

// Refuses with kArtLockedErr a change to art in a locked group or layer, and art placed into one.
inline void RequireUnlocked(const model::Document& document, model::ArtId art) {
    if (document.IsArtLocked(art)) Fail(kArtLockedErr);
}
inline void RequireUnlockedPlacement(const model::Document& document, model::Placement placement,
                                     model::ArtId reference) {
    if (document.IsPlacementLocked(placement, reference)) Fail(kArtLockedErr);
}

// The code a suite answers for a model status; kWrongType has no general meaning and comes out
// as kBadParameterErr, so callers with a type-specific code map it first.
AIErr CodeOf(model::Status status);
inline void Check(model::Status status) {
    if (status != model::Status::kOk) Fail(CodeOf(status));
}
template <class T>
T Check(model::Result<T> result) {
    Check(result.status());
    return std::move(result.value());
}

// The current document; kNoDocumentErr when none is open. Inline with ResolveArt: nearly every
// suite call takes this path.
inline model::Document& CurrentDocument(HostApp& app) {
    model::Document* document = app.currentDocument();
    if (!document) Fail(kNoDocumentErr);
    return *document;
}
// Art and layers of the current document.
inline const model::Art& ResolveArt(HostApp& app, AIArtHandle handle) {
    const model::Art* art = CurrentDocument(app).FindArt(ArtIdOf(handle));
    if (!art) Fail(kBadHandleErr);
    return *art;
}
const model::Layer& ResolveLayer(HostApp& app, AILayerHandle handle);

// A dictionary behind a live reference, in whichever open document holds it.
struct DictionaryTarget {
    model::Document& document;
    model::DictionaryId id;
    const model::Dictionary& dictionary;
};
// Hands out one more counted reference.
AIDictionaryRef NewDictionaryRef(HostApp& app, model::DictionaryId id);
// The reference must be outstanding in the ledger, else kBadHandleErr.
void RequireDictionaryRef(HostApp& app, AIDictionaryRef ref);
DictionaryTarget ResolveDictionary(HostApp& app, AIDictionaryRef ref);

}  // namespace host
