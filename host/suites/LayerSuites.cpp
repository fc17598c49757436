// AI Layer Suite: the layer list, titles and the four flags of each layer.
#include "AILayerSuite.h"
#include "DocumentHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

#define LAYER_CALL(function, ...) SUITE_CALL(kAILayerSuite, function, __VA_ARGS__)

// Shared by the four flag getters, which differ only in the flag they pass. It runs inside their
// LAYER_CALL, so it needs none of its own.
AIErr GetFlag(HostApp& app, AILayerHandle layer, model::LayerFlag flag, AIBoolean* value) {
    RequireArguments(value);
    *value = ResolveLayer(app, layer).flag(flag);
    return kNoErr;
}

AIErr SetFlag(HostApp& app, AILayerHandle layer, model::LayerFlag flag, AIBoolean value) {
    // Makes an unknown handle answer kBadHandleErr before the model is asked to change anything.
    // The other setters here use the same step.
    ResolveLayer(app, layer);
    // AIBoolean is a number, so the comparison reduces it to a plain bool: 2 counts as set just as
    // 1 does.
    Check(CurrentDocument(app).SetLayerFlag(LayerIdOf(layer), flag, value != 0));
    return kNoErr;
}

AIErr AIAPI CountLayers(int32_t* count) {
    LAYER_CALL("CountLayers", [&](HostApp& app) -> AIErr {
        RequireArguments(count);
        *count = static_cast<int32_t>(CurrentDocument(app).topLevelLayerCount());
        return kNoErr;
    });
}

// With no layer to give, LayerHandle turns the null pointer into a null handle, and the call still
// answers kNoErr.
AIErr AIAPI GetFirstLayer(AILayerHandle* layer) {
    LAYER_CALL("GetFirstLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(layer);
        *layer = LayerHandle(CurrentDocument(app).firstLayer());
        return kNoErr;
    });
}

// The last layer yields a null handle with kNoErr, which is how a caller's walk ends. Passing that
// null back in is an error, as it does not resolve.
AIErr AIAPI GetNextLayer(AILayerHandle layer, AILayerHandle* next) {
    LAYER_CALL("GetNextLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(next);
        *next = LayerHandle(ResolveLayer(app, layer).next());
        return kNoErr;
    });
}

AIErr AIAPI GetFirstChildLayer(AILayerHandle layer, AILayerHandle* child) {
    LAYER_CALL("GetFirstChildLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(child);
        *child = LayerHandle(ResolveLayer(app, layer).firstSubLayer());
        return kNoErr;
    });
}

// A null handle here marks a top-level layer; InsertLayer uses the same test to turn down a
// sub-layer as its base.
AIErr AIAPI GetParentLayer(AILayerHandle layer, AILayerHandle* parent) {
    LAYER_CALL("GetParentLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(parent);
        *parent = LayerHandle(ResolveLayer(app, layer).parent());
        return kNoErr;
    });
}

AIErr AIAPI GetCurrentLayer(AILayerHandle* layer) {
    LAYER_CALL("GetCurrentLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(layer);
        *layer = LayerHandle(CurrentDocument(app).currentLayer());
        return kNoErr;
    });
}

AIErr AIAPI SetCurrentLayer(AILayerHandle layer) {
    LAYER_CALL("SetCurrentLayer", [&](HostApp& app) -> AIErr {
        ResolveLayer(app, layer);
        // The model takes the identity and not the resolved layer, since ResolveLayer gives
        // read-only access and changes go through the document.
        Check(CurrentDocument(app).SetCurrentLayer(LayerIdOf(layer)));
        return kNoErr;
    });
}

AIErr AIAPI InsertLayer(AILayerHandle base, int16_t placement, AILayerHandle* layer) {
    LAYER_CALL("InsertLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(layer);
        // Has no value until the switch sets it. Each case that breaks assigns it and the default
        // returns, so it is not read unset; a new case must keep to this.
        model::Placement where;
        // The suite's numbers are mapped one by one and not cast, so a value the interface does
        // not define is refused here and never becomes a model placement.
        switch (placement) {
            case kLayerPlaceAbove:
                where = model::Placement::kAbove;
                break;
            case kLayerPlaceBelow:
                where = model::Placement::kBelow;
                break;
            // For this placement the && below stops at its first operand, so base is not resolved
            // and its identity goes to the model unchecked by this function. For the other two
            // placements base must be a layer of the current document.
            case kLayerPlaceAboveAll:
                where = model::Placement::kAboveAll;
                break;
            default:
                return kBadParameterErr;
        }
        // Fetched after the placement is checked, so a bad placement answers kBadParameterErr even
        // when no document is open.
        model::Document& document = CurrentDocument(app);
        // New layers are top-level: beside a sub-layer is not a place the interface offers.
        if (where != model::Placement::kAboveAll && ResolveLayer(app, base).parent())
            return kBadParameterErr;
        *layer = LayerHandle(Check(document.InsertLayer(LayerIdOf(base), where)));
        return kNoErr;
    });
}

AIErr AIAPI DeleteLayer(AILayerHandle layer) {
    LAYER_CALL("DeleteLayer", [&](HostApp& app) -> AIErr {
        ResolveLayer(app, layer);
        // The model may turn the deletion down. Its status then becomes the answer: kRefused, for
        // example, comes out as kLayerRefusedErr.
        Check(CurrentDocument(app).DeleteLayer(LayerIdOf(layer)));
        return kNoErr;
    });
}

AIErr AIAPI GetLayerTitle(AILayerHandle layer, AIUnicodeStringRef* title) {
    LAYER_CALL("GetLayerTitle", [&](HostApp& app) -> AIErr {
        RequireArguments(title);
        *title = NewHostString(app, ResolveLayer(app, layer).title());
        return kNoErr;
    });
}

AIErr AIAPI SetLayerTitle(AILayerHandle layer, AIUnicodeStringRef title) {
    LAYER_CALL("SetLayerTitle", [&](HostApp& app) -> AIErr {
        ResolveLayer(app, layer);
        // ResolveString runs while the arguments are evaluated, before SetLayerTitle is entered,
        // so a bad title handle leaves the old title in place.
        Check(CurrentDocument(app).SetLayerTitle(LayerIdOf(layer), ResolveString(app, title).text));
        return kNoErr;
    });
}

AIErr AIAPI GetLayerByTitle(AIUnicodeStringRef title, AILayerHandle* layer) {
    LAYER_CALL("GetLayerByTitle", [&](HostApp& app) -> AIErr {
        RequireArguments(layer);
        // Refers to the host string directly and makes no copy; nothing in the search below
        // releases it.
        const std::u16string& wanted = ResolveString(app, title).text;
        // The walk starts at the first layer and follows next() only, without going down into
        // sub-layers. Titles must match exactly, and the first match wins: among "Art", "Guides"
        // and "Guides", a search for "Guides" gives the second layer, and "guides" gives none.
        for (const model::Layer* l = CurrentDocument(app).firstLayer(); l; l = l->next()) {
            if (l->title() == wanted) {
                *layer = LayerHandle(l);
                return kNoErr;
            }
        }
        // Unlike the walking functions, which answer a null handle with kNoErr, a failed search is
        // an error and leaves the caller's handle unwritten.
        return kNotFoundErr;
    });
}

AIErr AIAPI GetLayerVisible(AILayerHandle layer, AIBoolean* visible) {
    // The lambda can leave out its return type here, because its single return already has the
    // type AIErr.
    LAYER_CALL("GetLayerVisible", [&](HostApp& app) {
        return GetFlag(app, layer, model::LayerFlag::kVisible, visible);
    });
}
AIErr AIAPI SetLayerVisible(AILayerHandle layer, AIBoolean visible) {
    LAYER_CALL("SetLayerVisible", [&](HostApp& app) {
        return SetFlag(app, layer, model::LayerFlag::kVisible, visible);
    });
}
AIErr AIAPI GetLayerEditable(AILayerHandle layer, AIBoolean* editable) {
    LAYER_CALL("GetLayerEditable", [&](HostApp& app) {
        return GetFlag(app, layer, model::LayerFlag::kEditable, editable);
    });
}
AIErr AIAPI SetLayerEditable(AILayerHandle layer, AIBoolean editable) {
    LAYER_CALL("SetLayerEditable", [&](HostApp& app) {
        return SetFlag(app, layer, model::LayerFlag::kEditable, editable);
    });
}
AIErr AIAPI GetLayerPrinted(AILayerHandle layer, AIBoolean* printed) {
    LAYER_CALL("GetLayerPrinted", [&](HostApp& app) {
        return GetFlag(app, layer, model::LayerFlag::kPrinted, printed);
    });
}
AIErr AIAPI SetLayerPrinted(AILayerHandle layer, AIBoolean printed) {
    LAYER_CALL("SetLayerPrinted", [&](HostApp& app) {
        return SetFlag(app, layer, model::LayerFlag::kPrinted, printed);
    });
}
AIErr AIAPI GetLayerIsTemplate(AILayerHandle layer, AIBoolean* isTemplate) {
    LAYER_CALL("GetLayerIsTemplate", [&](HostApp& app) {
        return GetFlag(app, layer, model::LayerFlag::kTemplate, isTemplate);
    });
}
AIErr AIAPI SetLayerIsTemplate(AILayerHandle layer, AIBoolean isTemplate) {
    LAYER_CALL("SetLayerIsTemplate", [&](HostApp& app) {
        return SetFlag(app, layer, model::LayerFlag::kTemplate, isTemplate);
    });
}

// Positional: the order must follow the members of AILayerSuite. The flag getters share one
// signature and so do the setters, so a mix-up would compile and, for instance, answer the printed
// flag where the editable one was asked for.
const AILayerSuite kLayerSuite = {
    CountLayers,      GetFirstLayer,   GetNextLayer,    GetFirstChildLayer, GetParentLayer,
    GetCurrentLayer,  SetCurrentLayer, InsertLayer,     DeleteLayer,        GetLayerTitle,
    SetLayerTitle,    GetLayerByTitle, GetLayerVisible, SetLayerVisible,    GetLayerEditable,
    SetLayerEditable, GetLayerPrinted, SetLayerPrinted, GetLayerIsTemplate, SetLayerIsTemplate,
};

}  // namespace

// The registry is given the address of a constant table with static storage, so nothing has to be
// freed or kept alive for it.
void RegisterLayerServices(SuiteRegistry& registry) {
    registry.Add(kAILayerSuite, kAILayerSuiteVersion, &kLayerSuite);
}

}  // namespace host
