// The plug-in's door to the AI Layer Suite. Layers are owned by their document.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct LayerCalls {
    // The front-most layer; null when the document has none.
    static HostResult<AILayerHandle> First() {
        AILayerHandle layer = nullptr;
        const AIErr code = sAILayer()->GetFirstLayer(&layer);
        return {code, layer};
    }
    // The layer behind; null after the last.
    static HostResult<AILayerHandle> Next(AILayerHandle layer) {
        AILayerHandle next = nullptr;
        const AIErr code = sAILayer()->GetNextLayer(layer, &next);
        return {code, next};
    }
    // The layer titled exactly so; null when none is.
    static HostResult<AILayerHandle> ByTitle(AIUnicodeStringRef title) {
        AILayerHandle layer = nullptr;
        const AIErr code = sAILayer()->GetLayerByTitle(title, &layer);
        return {code, layer};
    }
    static HostResult<AILayerHandle> Insert(AILayerHandle base, int16_t placement) {
        AILayerHandle layer = nullptr;
        const AIErr code = sAILayer()->InsertLayer(base, placement, &layer);
        return {code, layer};
    }
    static HostStatus Delete(AILayerHandle layer) {
        return HostStatus(sAILayer()->DeleteLayer(layer));
    }
    // The title as a new host string, which the caller owns (UnicodeText::Out).
    static HostStatus GetTitle(AILayerHandle layer, AIUnicodeStringRef* title) {
        return HostStatus(sAILayer()->GetLayerTitle(layer, title));
    }
    static HostStatus SetTitle(AILayerHandle layer, AIUnicodeStringRef title) {
        return HostStatus(sAILayer()->SetLayerTitle(layer, title));
    }
    static HostResult<bool> Visible(AILayerHandle layer) {
        AIBoolean visible = 0;
        const AIErr code = sAILayer()->GetLayerVisible(layer, &visible);
        return {code, visible != 0};
    }
    static HostStatus SetVisible(AILayerHandle layer, bool visible) {
        return HostStatus(sAILayer()->SetLayerVisible(layer, visible ? 1 : 0));
    }
    static HostResult<bool> Editable(AILayerHandle layer) {
        AIBoolean editable = 0;
        const AIErr code = sAILayer()->GetLayerEditable(layer, &editable);
        return {code, editable != 0};
    }
    static HostStatus SetEditable(AILayerHandle layer, bool editable) {
        return HostStatus(sAILayer()->SetLayerEditable(layer, editable ? 1 : 0));
    }
    static HostStatus SetPrinted(AILayerHandle layer, bool printed) {
        return HostStatus(sAILayer()->SetLayerPrinted(layer, printed ? 1 : 0));
    }
    static HostStatus SetTemplate(AILayerHandle layer, bool isTemplate) {
        return HostStatus(sAILayer()->SetLayerIsTemplate(layer, isTemplate ? 1 : 0));
    }
};

}  // namespace zorlat
