// AI Art Suite: creating and disposing art, the tree, names, attributes, bounds, art
// dictionaries and the insertion point, over the current document.
#include <cmath>
#include <optional>

#include "AIArtSuite.h"
#include "DocumentHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Wraps the body of each suite function under its own name. Bodies report errors either by
// returning an AIErr or through helpers such as Fail and Check.
#define ART_CALL(function, ...) SUITE_CALL(kAIArtSuite, function, __VA_ARGS__)

// The cast works only while model::Placement has the same numbers as the SDK's constants;
// GetInsertionPoint relies on the same match in the other direction. Fail must not return here, or
// an out-of-range value would reach the cast.
model::Placement PlacementOf(int16_t placement) {
    if (placement < kPlaceAbove || placement > kPlaceAboveAll) Fail(kBadParameterErr);
    return static_cast<model::Placement>(placement);
}

// A layer's group is reported as an ordinary group, so a caller cannot tell the two apart by type.
int16_t ArtTypeOf(const model::Art& art) {
    switch (art.kind()) {
        case model::ArtKind::kGroup:
        case model::ArtKind::kLayerGroup:
            return kGroupArt;
        case model::ArtKind::kPath:
            return kPathArt;
        case model::ArtKind::kText:
            return kTextFrameArt;
    }
    // Reached only by a kind outside the cases above; a new kind needs its own case, or plug-ins
    // see it as unknown.
    return kUnknownArt;
}

// What an art without a name of its own is called, as the host's layers list shows it.
std::u16string DefaultName(const model::Art& art) {
    switch (art.kind()) {
        case model::ArtKind::kGroup:
            return u"<Group>";
        case model::ArtKind::kLayerGroup:
            return art.ownLayer()->title();
        case model::ArtKind::kPath:
            return u"<Path>";
        case model::ArtKind::kText:
            return u"<Point Text>";
    }
    return {};
}

// Points are row vectors, so b belongs to v and c to h. With a=0, b=1, c=-1, d=0, tx=10, ty=0 the
// point (2, 3) becomes (-3 + 10, 2) = (7, 2).
model::Point Apply(const AIRealMatrix& m, model::Point p) {
    return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// A leaf's bounds under the transform: a path's from its transformed points, so that a rotation
// gives the true box; a text's from its transformed box.
std::optional<model::Rect> TransformedLeafBounds(const model::Art& art, const AIRealMatrix& m,
                                                 bool withStroke) {
    if (const model::PathData* path = art.path()) {
        // A copy, so that measuring leaves the document's path as it is. The handles move along
        // with the anchors, because an affine map carries a Bézier curve to the curve of its
        // mapped control points.
        model::PathData moved = *path;
        for (model::Segment& s : moved.segments) {
            s.p = Apply(m, s.p);
            s.in = Apply(m, s.in);
            s.out = Apply(m, s.out);
        }
        return model::PathBounds(moved, withStroke);
    }
    if (const model::TextData* text = art.text()) {
        const model::Rect box = model::TextBounds(*text);
        // All four corners are needed, since after a rotation any of them may be an extreme. A box
        // from (0, 0) to (10, 5) under a=0, b=1, c=-1, d=0 spans h from -5 to 0 and v from 0 to
        // 10; two opposite corners would not do for every angle.
        model::Rect r = model::RectAround(Apply(m, {box.left, box.top}));
        model::Include(r, Apply(m, {box.right, box.top}));
        model::Include(r, Apply(m, {box.left, box.bottom}));
        model::Include(r, Apply(m, {box.right, box.bottom}));
        return r;
    }
    // Groups have no shape of their own; the walk in TransformedBounds reaches their members
    // separately.
    return std::nullopt;
}

// Walks the subtree from the root, the root included, and unites the boxes of its leaves.
model::Rect TransformedBounds(const model::Art& root, const AIRealMatrix& m,
                              const model::BoundsOptions& options) {
    std::optional<model::Rect> bounds;
    const model::Art* art = &root;
    while (art) {
        // A hidden group takes its whole subtree out, even members that are not marked hidden
        // themselves. This holds for the root too, which then leaves nothing to measure.
        if (options.skipHidden && (art->attributes() & model::kArtHidden)) {
            art = model::NextAfterSubtree(art, &root);
            continue;
        }
        if (auto r = TransformedLeafBounds(*art, m, options.withStroke))
            bounds = bounds ? model::Union(*bounds, *r) : *r;
        art = model::NextInSubtree(art, &root);
    }
    // An empty group, or one with everything skipped, has no bounds; the error is the one
    // GetArtTransformBounds gives without a transform.
    if (!bounds) Fail(kBadParameterErr);
    return *bounds;
}

// Type and placement are checked before the document is asked for, and the lock before anything is
// created, so a refused call leaves no art behind.
AIErr AIAPI NewArt(int16_t type, int16_t placement, AIArtHandle prep, AIArtHandle* newArt) {
    ART_CALL("NewArt", [&](HostApp& app) -> AIErr {
        RequireArguments(newArt);
        model::ArtKind kind;
        switch (type) {
            case kGroupArt:
                kind = model::ArtKind::kGroup;
                break;
            case kPathArt:
                kind = model::ArtKind::kPath;
                break;
            case kTextFrameArt:
                kind = model::ArtKind::kText;
                break;
            default:
                return kBadArtTypeErr;
        }
        const model::Placement where = PlacementOf(placement);
        model::Document& document = CurrentDocument(app);
        RequireUnlockedPlacement(document, where, ArtIdOf(prep));
        *newArt = ArtHandle(Check(document.NewArt(kind, where, ArtIdOf(prep))));
        return kNoErr;
    });
}

AIErr AIAPI DisposeArt(AIArtHandle art) {
    ART_CALL("DisposeArt", [&](HostApp& app) -> AIErr {
        // Called only for its check: a bad handle is refused before the lock is looked at.
        ResolveArt(app, art);
        model::Document& document = CurrentDocument(app);
        RequireUnlocked(document, ArtIdOf(art));
        Check(document.DisposeArt(ArtIdOf(art)));
        return kNoErr;
    });
}

AIErr AIAPI GetArtType(AIArtHandle art, int16_t* type) {
    ART_CALL("GetArtType", [&](HostApp& app) -> AIErr {
        RequireArguments(type);
        *type = ArtTypeOf(ResolveArt(app, art));
        return kNoErr;
    });
}

AIErr AIAPI GetArtParent(AIArtHandle art, AIArtHandle* parent) {
    ART_CALL("GetArtParent", [&](HostApp& app) -> AIErr {
        RequireArguments(parent);
        *parent = ArtHandle(ResolveArt(app, art).parent());
        return kNoErr;
    });
}

AIErr AIAPI GetArtFirstChild(AIArtHandle art, AIArtHandle* child) {
    ART_CALL("GetArtFirstChild", [&](HostApp& app) -> AIErr {
        RequireArguments(child);
        *child = ArtHandle(ResolveArt(app, art).firstChild());
        return kNoErr;
    });
}

AIErr AIAPI GetArtSibling(AIArtHandle art, AIArtHandle* sibling) {
    ART_CALL("GetArtSibling", [&](HostApp& app) -> AIErr {
        RequireArguments(sibling);
        *sibling = ArtHandle(ResolveArt(app, art).nextSibling());
        return kNoErr;
    });
}

AIErr AIAPI GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) {
    ART_CALL("GetArtPriorSibling", [&](HostApp& app) -> AIErr {
        RequireArguments(sibling);
        *sibling = ArtHandle(ResolveArt(app, art).previousSibling());
        return kNoErr;
    });
}

AIErr AIAPI GetArtName(AIArtHandle art, AIUnicodeStringRef* name, AIBoolean* isDefault) {
    ART_CALL("GetArtName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        const model::Art& found = ResolveArt(app, art);
        // An empty stored name is what counts as unnamed; the caller then gets the default name
        // and not an empty string.
        const bool unnamed = found.name().empty();
        *name = NewHostString(app, unnamed ? DefaultName(found) : found.name());
        // This output is optional, unlike the name.
        if (isDefault) *isDefault = unnamed;
        return kNoErr;
    });
}

AIErr AIAPI SetArtName(AIArtHandle art, AIUnicodeStringRef name) {
    ART_CALL("SetArtName", [&](HostApp& app) -> AIErr {
        ResolveArt(app, art);
        Check(CurrentDocument(app).SetArtName(ArtIdOf(art), ResolveString(app, name).text));
        return kNoErr;
    });
}

// Only the bits in the mask are answered, the others come back as 0: attributes 5 with mask 4 give
// 4.
AIErr AIAPI GetArtUserAttr(AIArtHandle art, int32_t whichMask, int32_t* attributes) {
    ART_CALL("GetArtUserAttr", [&](HostApp& app) -> AIErr {
        RequireArguments(attributes);
        *attributes = static_cast<int32_t>(ResolveArt(app, art).attributes() &
                                           static_cast<uint32_t>(whichMask));
        return kNoErr;
    });
}

AIErr AIAPI SetArtUserAttr(AIArtHandle art, int32_t whichMask, int32_t attributes) {
    ART_CALL("SetArtUserAttr", [&](HostApp& app) -> AIErr {
        ResolveArt(app, art);
        // The casts to unsigned keep all 32 bits, so a mask with the sign bit set passes
        // unchanged.
        Check(CurrentDocument(app).SetArtAttributes(ArtIdOf(art), static_cast<uint32_t>(whichMask),
                                                    static_cast<uint32_t>(attributes)));
        return kNoErr;
    });
}

AIErr AIAPI GetArtTransformBounds(AIArtHandle art, const AIRealMatrix* transform, int32_t flags,
                                  AIRealRect* bounds) {
    ART_CALL("GetArtTransformBounds", [&](HostApp& app) -> AIErr {
        RequireArguments(bounds);
        // Any bit besides these two is refused, not ignored.
        if (flags & ~(kVisibleBounds | kNoStrokeBounds)) return kBadParameterErr;
        const model::Art& found = ResolveArt(app, art);
        model::BoundsOptions options;
        // The two flags work in opposite directions: with flags 0 strokes are included and hidden
        // art is measured as well; kNoStrokeBounds takes the strokes out, kVisibleBounds the
        // hidden art.
        options.withStroke = (flags & kNoStrokeBounds) == 0;
        options.skipHidden = (flags & kVisibleBounds) != 0;
        model::Rect r;
        if (transform) {
            r = TransformedBounds(found, *transform, options);
        } else {
            model::Result<model::Rect> measured =
                CurrentDocument(app).ArtBounds(found.id(), options);
            // Has to be tested before Check, so that art without bounds gives the same error here
            // as in the transformed case.
            if (measured.status() == model::Status::kNoBounds) return kBadParameterErr;
            r = Check(std::move(measured));
        }
        *bounds = AIRealRect{r.left, r.top, r.right, r.bottom};
        return kNoErr;
    });
}

AIErr AIAPI GetDictionary(AIArtHandle art, AIDictionaryRef* dictionary) {
    ART_CALL("GetDictionary", [&](HostApp& app) -> AIErr {
        RequireArguments(dictionary);
        ResolveArt(app, art);
        *dictionary =
            NewDictionaryRef(app, Check(CurrentDocument(app).ArtDictionary(ArtIdOf(art))));
        return kNoErr;
    });
}

AIErr AIAPI HasDictionary(AIArtHandle art, AIBoolean* has) {
    ART_CALL("HasDictionary", [&](HostApp& app) -> AIErr {
        RequireArguments(has);
        // The lookup itself tells of an unknown art by an empty optional, so ResolveArt is not
        // needed. A false inside the optional is a valid answer, not an error.
        const std::optional<bool> entries = CurrentDocument(app).ArtHasEntries(ArtIdOf(art));
        if (!entries) Fail(kBadHandleErr);
        *has = *entries;
        return kNoErr;
    });
}

AIErr AIAPI GetArtShowCenter(AIArtHandle art, AIBoolean* show) {
    ART_CALL("GetArtShowCenter", [&](HostApp& app) -> AIErr {
        RequireArguments(show);
        *show = ResolveArt(app, art).showCenter();
        return kNoErr;
    });
}

AIErr AIAPI SetArtShowCenter(AIArtHandle art, AIBoolean show) {
    ART_CALL("SetArtShowCenter", [&](HostApp& app) -> AIErr {
        ResolveArt(app, art);
        // Any non-zero AIBoolean counts as true.
        Check(CurrentDocument(app).SetShowCenter(ArtIdOf(art), show != 0));
        return kNoErr;
    });
}

AIErr AIAPI GetLayerOfArt(AIArtHandle art, AILayerHandle* layer) {
    ART_CALL("GetLayerOfArt", [&](HostApp& app) -> AIErr {
        RequireArguments(layer);
        ResolveArt(app, art);
        *layer = LayerHandle(CurrentDocument(app).LayerOfArt(ArtIdOf(art)));
        return kNoErr;
    });
}

// Hands out the layer's group itself, not the first art inside it; callers go on from there with
// GetArtFirstChild.
AIErr AIAPI GetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art) {
    ART_CALL("GetFirstArtOfLayer", [&](HostApp& app) -> AIErr {
        RequireArguments(art);
        *art = ArtHandle(ResolveLayer(app, layer).group());
        return kNoErr;
    });
}

AIErr AIAPI GetInsertionPoint(AIArtHandle* art, int16_t* placement, AIBoolean* editable) {
    ART_CALL("GetInsertionPoint", [&](HostApp& app) -> AIErr {
        RequireArguments(art, placement);
        model::Document& document = CurrentDocument(app);
        const model::InsertionPoint point = document.insertionPoint();
        *art = ArtHandle(point.art);
        *placement = static_cast<int16_t>(point.placement);
        // May be null when the caller does not want to know.
        if (editable) *editable = document.IsArtEditable(point.art);
        return kNoErr;
    });
}

AIErr AIAPI SetInsertionPoint(AIArtHandle art) {
    ART_CALL("SetInsertionPoint", [&](HostApp& app) -> AIErr {
        const model::Art& found = ResolveArt(app, art);
        // A container takes new art inside, on top of its members; a leaf cannot hold any, so the
        // point goes above it among its siblings.
        const model::Placement placement =
            found.isContainer() ? model::Placement::kInsideOnTop : model::Placement::kAbove;
        Check(CurrentDocument(app).SetInsertionPoint(found.id(), placement));
        return kNoErr;
    });
}

// A handle that is no longer known, or no open document, is an answer of false here and not an
// error. That is why it looks the art up itself, without CurrentDocument or ResolveArt.
AIErr AIAPI ValidArt(AIArtHandle art, AIBoolean* valid) {
    ART_CALL("ValidArt", [&](HostApp& app) -> AIErr {
        RequireArguments(valid);
        const model::Document* document = app.currentDocument();
        *valid = document && document->FindArt(ArtIdOf(art)) != nullptr;
        return kNoErr;
    });
}

// Filled by position, so the order must be that of the members of AIArtSuite. Swapping entries of
// the same signature, such as GetArtParent and GetArtFirstChild, would compile and send plug-ins
// to the wrong function.
const AIArtSuite kArtSuite = {
    NewArt,           DisposeArt,         GetArtType,         GetArtParent,
    GetArtFirstChild, GetArtSibling,      GetArtPriorSibling, GetArtName,
    SetArtName,       GetArtUserAttr,     SetArtUserAttr,     GetArtTransformBounds,
    GetDictionary,    HasDictionary,      GetArtShowCenter,   SetArtShowCenter,
    GetLayerOfArt,    GetFirstArtOfLayer, GetInsertionPoint,  SetInsertionPoint,
    ValidArt,
};

}  // namespace

void RegisterArtServices(SuiteRegistry& registry) {
    // The registry gets the address of the table, which is a constant at namespace scope and so
    // lasts until the program ends.
    registry.Add(kAIArtSuite, kAIArtSuiteVersion, &kArtSuite);
}

}  // namespace host
