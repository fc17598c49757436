/*
 * Turns the handles that suites receive into model objects, and model statuses into suite error
 * codes. A failed lookup leaves through Fail and not through a return value, so a resolver that
 * returns has found its object. Dictionary references pass two gates: the ledger must hold them
 * open, and then an open document must still contain the dictionary.
 */
#include "DocumentHandles.h"

#include "AIArtSuite.h"
#include "AIDocumentSuite.h"
#include "AILayerSuite.h"

namespace host {

AIErr CodeOf(model::Status status) {
    switch (status) {
        case model::Status::kOk:
            return kNoErr;
        case model::Status::kBadHandle:
            return kBadHandleErr;
        case model::Status::kWrongArtKind:
            return kBadArtTypeErr;
        case model::Status::kBadParameter:
        case model::Status::kWrongType:
        case model::Status::kNoBounds:
            return kBadParameterErr;
        case model::Status::kNotFound:
            return kNotFoundErr;
        case model::Status::kRefused:
            return kLayerRefusedErr;
        case model::Status::kLimitReached:
            return kOutOfMemoryErr;
        case model::Status::kFileError:
        case model::Status::kMalformedFile:
            return kCantHappenErr;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return kCantHappenErr;
}

const model::Layer& ResolveLayer(HostApp& app, AILayerHandle handle) {
    const model::Layer* layer = CurrentDocument(app).FindLayer(LayerIdOf(handle));
    if (!layer) Fail(kBadHandleErr);
    return *layer;
}

AIDictionaryRef NewDictionaryRef(HostApp& app, model::DictionaryId id) {
    AIDictionaryRef ref = HandleOf<AIDictionaryRef>(id);
    // Repeated calls for one dictionary give the same reference value, so the ledger entries alone
    // tell how many are out.
    app.ledger().Open(LedgerKind::kDictionaryRef, ref, "dictionary");
    return ref;
}

void RequireDictionaryRef(HostApp& app, AIDictionaryRef ref) {
    if (!ref || !app.ledger().IsOpen(LedgerKind::kDictionaryRef, ref)) Fail(kBadHandleErr);
}

DictionaryTarget ResolveDictionary(HostApp& app, AIDictionaryRef ref) {
    RequireDictionaryRef(app, ref);
    const auto id = IdOf<model::ObjectKind::kDictionary>(ref);
    // The search starts from the identity and not from the current document, so the dictionary may
    // belong to another open one.
    model::Document* document = app.documents().FindByHandle(id.value);
    const model::Dictionary* dictionary = document ? document->FindDictionary(id) : nullptr;
    if (!dictionary) Fail(kBadHandleErr);
    return {*document, id, *dictionary};
}

}  // namespace host
