// The plug-in's door to the AI Art Suite: one checked call per suite function it uses. Arts are
// owned by their document; a handle given here is borrowed.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct ArtCalls {
    // New art of the kind placed relative to prep (ignored for kPlaceAboveAll).
    static HostResult<AIArtHandle> NewArt(int16_t type, int16_t placement, AIArtHandle prep) {
        AIArtHandle art = nullptr;
        const AIErr code = sAIArt()->NewArt(type, placement, prep, &art);
        return {code, art};
    }
    // The art and its members leave the document; their handles go stale.
    static HostStatus DisposeArt(AIArtHandle art) { return HostStatus(sAIArt()->DisposeArt(art)); }
    // Tree walks: null when there is no such art.
    static HostResult<AIArtHandle> Parent(AIArtHandle art) {
        AIArtHandle parent = nullptr;
        const AIErr code = sAIArt()->GetArtParent(art, &parent);
        return {code, parent};
    }
    static HostResult<AIArtHandle> FirstChild(AIArtHandle art) {
        AIArtHandle child = nullptr;
        const AIErr code = sAIArt()->GetArtFirstChild(art, &child);
        return {code, child};
    }
    static HostResult<AIArtHandle> Sibling(AIArtHandle art) {
        AIArtHandle sibling = nullptr;
        const AIErr code = sAIArt()->GetArtSibling(art, &sibling);
        return {code, sibling};
    }
    static HostResult<AIArtHandle> FirstArtOfLayer(AILayerHandle layer) {
        AIArtHandle art = nullptr;
        const AIErr code = sAIArt()->GetFirstArtOfLayer(layer, &art);
        return {code, art};
    }
    static HostResult<AILayerHandle> LayerOfArt(AIArtHandle art) {
        AILayerHandle layer = nullptr;
        const AIErr code = sAIArt()->GetLayerOfArt(art, &layer);
        return {code, layer};
    }
    // The name is copied by the host; the caller keeps its string.
    static HostStatus SetName(AIArtHandle art, AIUnicodeStringRef name) {
        return HostStatus(sAIArt()->SetArtName(art, name));
    }
    // The user attributes of the art masked by whichMask.
    static HostResult<int32_t> UserAttributes(AIArtHandle art, int32_t whichMask) {
        int32_t attributes = 0;
        const AIErr code = sAIArt()->GetArtUserAttr(art, whichMask, &attributes);
        return {code, attributes};
    }
    static HostStatus SetUserAttributes(AIArtHandle art, int32_t whichMask, int32_t attributes) {
        return HostStatus(sAIArt()->SetArtUserAttr(art, whichMask, attributes));
    }
    // Bounds without a transform, with kVisibleBounds or kNoStrokeBounds.
    static HostResult<AIRealRect> Bounds(AIArtHandle art, int32_t flags) {
        AIRealRect bounds{};
        const AIErr code = sAIArt()->GetArtTransformBounds(art, nullptr, flags, &bounds);
        return {code, bounds};
    }
    // A new reference to the art's dictionary, made when the art has none: the caller releases
    // it (DictionaryRef does).
    static HostStatus GetDictionary(AIArtHandle art, AIDictionaryRef* dictionary) {
        return HostStatus(sAIArt()->GetDictionary(art, dictionary));
    }
    // Whether the art's dictionary holds an entry.
    static HostResult<bool> HasDictionary(AIArtHandle art) {
        AIBoolean has = 0;
        const AIErr code = sAIArt()->HasDictionary(art, &has);
        return {code, has != 0};
    }
    static HostStatus SetShowCenter(AIArtHandle art, bool show) {
        return HostStatus(sAIArt()->SetArtShowCenter(art, show ? 1 : 0));
    }
    // Where the host puts new art: inside this group.
    static HostStatus SetInsertionPoint(AIArtHandle art) {
        return HostStatus(sAIArt()->SetInsertionPoint(art));
    }
};

}  // namespace zorlat
